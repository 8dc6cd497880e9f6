// Moving between the library's path texts and std::filesystem::path.
//
// Use these instead of std::filesystem::path(std::wstring) and path::wstring():
// libstdc++ converts wide text through the C locale and throws on anything
// beyond ASCII.
//
// File names on this platform are bytes, taken as UTF-8: a wide path is encoded
// as UTF-8, a narrow one first goes through toNativePath (so legacy code-page
// text names the same file as its UTF-8 spelling). Names read back from the
// file system are decoded the same way as narrow input.
#pragma once

#include "rinvo/path_utils.h"
#include "rinvo/text_convert.h"

#include <filesystem>
#include <string>

namespace Rinvo {

inline std::filesystem::path toFsPath(const std::wstring& path) {
    return std::filesystem::path(wideToUtf8(path));
}

inline std::filesystem::path toFsPath(const std::string& path) {
    return toFsPath(toNativePath(path));
}

inline std::string fsPathToUtf8(const std::filesystem::path& path) {
    return toUtf8(path.native());
}

inline std::wstring fsPathToWide(const std::filesystem::path& path) {
    return fsNarrowToWide(path.native());
}

} // namespace Rinvo
