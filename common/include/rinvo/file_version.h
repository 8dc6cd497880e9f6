// File versions: every program and shared library of the build carries its version
// "a.b.c.d" in a section of its own, read back here from the file on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Rinvo {

// "%u.%u.%u.%u". No value for a missing file or a file without a version stamp;
// an empty text for a stamp that cannot be read.
std::optional<std::string> getFileVersion(const std::wstring& path);
std::optional<std::string> getFileVersion(const std::string& path);

// Dotted versions compared number by number, a missing number counting as 0:
// 1 when a is greater, -1 when smaller, 0 when equal. Digits are not checked.
std::int32_t compareVersion(const std::string& a, const std::string& b);

} // namespace Rinvo
