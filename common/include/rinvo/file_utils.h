// Creating, copying, moving and removing files and directories, listing trees,
// and reading or writing a whole file in one call.
//
// Narrow paths are UTF-8 when they are well-formed UTF-8 and legacy code-page
// text otherwise. Operations documented as throwing throw
// std::filesystem::filesystem_error carrying the named operation, the path(s)
// and the system error code; the others report failure only by their result.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace Rinvo {

// True at once when the path is a directory already; otherwise creates it with
// all missing parents and returns whether a directory was created. Throws for
// "create_directories".
bool createDirectories(const std::string& path);
bool createDirectories(const std::wstring& path);

// Copies a regular file. False when a path is empty, the source is not a regular
// file or the copy fails; never throws. Without keepExisting a regular file at
// the destination is removed first; with it, an existing destination makes the
// copy fail and both files stay as they are.
bool copyFile(const std::string& source, const std::string& destination, bool keepExisting);

// copyFile without keepExisting, then removeFile of the source (which may throw)
// when the copy succeeded. Returns the copy's result.
bool moveFile(const std::string& source, const std::string& destination);

// Throws for "rename".
void renameFile(const std::string& oldPath, const std::string& newPath);

// Removes one file or empty directory; a missing path is fine. Throws for "remove".
void removeFile(const std::string& path);

// Removes the path and everything below it; returns true. Throws for "remove_all".
bool removeAll(const std::string& path);

// Copies every regular file of the source tree into the destination directory
// under its own name, overwriting. Returns whether the last copy succeeded (true
// when nothing was copied). Walk errors throw for
// "recursive_directory_iterator::recursive_directory_iterator",
// "recursive_directory_iterator::operator++" or "status".
bool copyTreeFlat(const std::string& sourceDirectory, const std::string& destinationDirectory);

// Appends the full path of every regular file below the directory (and of every
// directory too with includeDirectories), in the walk's order. False when the
// path is not a directory. Walk errors throw as for copyTreeFlat.
bool listFiles(const std::wstring& directory, std::vector<std::wstring>& out, bool includeDirectories);

// Appends, as UTF-8, the full path of every regular file below the directory
// whose path contains a non-empty match of pattern (ECMAScript, case-insensitive).
// False when the path is not a directory. An invalid pattern throws
// std::regex_error; walk errors throw as for copyTreeFlat.
bool listFilesMatching(const std::string& directory, const std::string& pattern, std::vector<std::string>& out);

// fopen of the file. File names are bytes here: a UTF-8 name is opened as it
// stands, a legacy code-page name is converted to UTF-8 first, so both spellings
// reach the same file. Null on failure.
std::FILE* openFile(const std::string& fileName, const std::string& mode);

// Reads the whole file into a buffer from malloc, stores it in *buffer and
// returns its size; the caller frees it with free. 0 when the file cannot be
// opened, sized, allocated for or read in full; *buffer is then left unchanged
// and nothing is allocated. An empty file also gives 0 with no buffer.
size_t readWholeFile(const std::string& fileName, char** buffer);

// Writes length bytes as the whole content of the file (created or truncated).
// 1 when every byte reached the file (length 0 leaves an empty file), else 0.
int writeWholeFile(const std::string& fileName, const void* data, size_t length);

} // namespace Rinvo
