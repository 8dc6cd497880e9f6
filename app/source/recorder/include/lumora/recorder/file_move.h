// Moving a finished recording to where the user asked for it.
#pragma once

#include <QString>

namespace lumora::recorder {

// Moves `from` to `to`, also onto another file system (copied next to the target first,
// so the target is never seen half written). An existing target is replaced only when
// `replace` is set. Empty on success, else why it failed; `from` is then untouched.
QString moveFile(const QString& from, const QString& to, bool replace);

} // namespace lumora::recorder
