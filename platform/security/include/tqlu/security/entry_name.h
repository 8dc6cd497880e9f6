// Whether an archive entry's name can stand as a file name inside one folder, as it
// does when entries are written out: not empty, no "/" or "\", no "..", no control
// characters. The archives themselves refuse every other name.
#pragma once

#include <tqlu/security/security_export.h>

#include <string_view>

namespace tqlu::security {

LUSECURITY_API bool isPlainEntryName(std::string_view name);

} // namespace tqlu::security
