// Joining and taking apart paths, and testing what a path names.
//
// Narrow paths are UTF-8 when they are well-formed UTF-8 and legacy code-page
// text otherwise; wide paths are native. Results called UTF-8 are narrow UTF-8.
// The text helpers (fileName, fileStem, fileExtension, parentPath) take both
// "/" and "\" as separators, so paths written for either platform split alike.
#pragma once

#include <string>

namespace Rinvo {

// The wide form of a narrow path, decoded from UTF-8 or from the legacy code page.
std::wstring toNativePath(const std::string& path);

// Parts joined by std::filesystem's append rule: a separator is inserted where
// needed, and an absolute later part replaces what stands before it.
std::wstring joinPath(const std::wstring& first, const std::wstring& second);
std::wstring joinPath(const std::wstring& first, const std::wstring& second, const std::wstring& third);
std::string joinPathUtf8(const std::string& first, const std::string& second);
std::string joinPathUtf8(const std::string& first, const std::string& second, const std::string& third);

// The two parts end to end, no separator added.
std::string concatPathUtf8(const std::string& first, const std::string& second);

// The last component; "." gives "". The name ends at the first ":" in it (a
// stream name after a colon is not part of it).
std::string fileName(const std::string& path);
// The file name without its extension.
std::string fileStem(const std::string& path);
// From the last "." of the file name; ".", ".." and names whose only "." is the
// first character have none. Without keepDot the leading "." is dropped.
std::string fileExtension(const std::string& path, bool keepDot);
// The path without its last component and the separators before it; a root stays.
std::string parentPath(const std::string& path);

// Whether the path exists and is a directory / a regular file (symbolic links
// followed). Paths of more than 4096 characters, missing paths and paths through
// a non-directory give false; any other failure of the status query throws
// std::filesystem::filesystem_error for "exists".
bool isDirectory(const std::string& path);
bool isDirectory(const std::wstring& path);
bool isFile(const std::string& path);
bool isFile(const std::wstring& path);

// Whether the directory has no entries. A path that cannot be opened as a
// directory throws std::filesystem::filesystem_error for
// "recursive_directory_iterator::recursive_directory_iterator".
bool isDirectoryEmpty(const std::string& path);

} // namespace Rinvo
