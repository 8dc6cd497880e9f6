// A file written whole or not at all.
#pragma once

#include "lumora/controller/save_result.h"

#include <QString>

#include <cstddef>

namespace lumora::controller {

// `size` bytes put at `path`: written to a new hidden file beside it, flushed to the disk,
// then renamed over it (a link is followed to its file; an existing file's rights are
// kept). On a failure nothing new is left and a file already at `path` is as it was; the
// result carries the errno of the step that failed.
SaveResult putWholeFile(const QString& path, const char* data, std::size_t size);

} // namespace lumora::controller
