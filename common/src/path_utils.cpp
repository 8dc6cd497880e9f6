#include "rinvo/path_utils.h"

#include "rinvo/fs_path.h"
#include "rinvo/text_convert.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Rinvo {
namespace {

constexpr size_t kMaxPathLength = 4096;
constexpr const char* kSeparators = "/\\";

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Separators are ASCII, so they are found safely in UTF-8 but not in every
// legacy code page: take paths apart only after the conversion.
std::string utf8Text(const std::string& path) {
    return wideToUtf8(toNativePath(path));
}

std::string nameOf(const std::string& utf8Path) {
    const size_t separator = utf8Path.find_last_of(kSeparators);
    std::string name = separator == std::string::npos ? utf8Path : utf8Path.substr(separator + 1);
    const size_t colon = name.find(':');
    if (colon != std::string::npos)
        name.resize(colon);
    if (name == ".")
        return {};
    return name;
}

// Position of the extension's dot in a file name, npos when it has none.
size_t extensionDot(const std::string& name) {
    if (name == "..")
        return std::string::npos;
    const size_t dot = name.rfind('.');
    return dot == 0 ? std::string::npos : dot;
}

// Missing paths, paths through a non-directory and over-long names only mean
// "not there"; anything else is a real failure of the query.
bool isNotFound(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
           error == std::errc::filename_too_long;
}

fs::file_type typeOf(const std::wstring& path) {
    if (path.size() > kMaxPathLength)
        return fs::file_type::not_found;
    const fs::path fsPath = toFsPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(fsPath, error);
    if (!error)
        return status.type();
    if (isNotFound(error))
        return fs::file_type::not_found;
    throw fs::filesystem_error("exists", fsPath, error);
}

} // namespace

std::wstring toNativePath(const std::string& path) {
    if (isUtf8(path.c_str()))
        return utf8ToWide(path);
    return fsNarrowToWide(path);
}

std::wstring joinPath(const std::wstring& first, const std::wstring& second) {
    return fsPathToWide(toFsPath(first) / toFsPath(second));
}

std::wstring joinPath(const std::wstring& first, const std::wstring& second, const std::wstring& third) {
    return fsPathToWide(toFsPath(first) / toFsPath(second) / toFsPath(third));
}

std::string joinPathUtf8(const std::string& first, const std::string& second) {
    return wideToUtf8(joinPath(toNativePath(first), toNativePath(second)));
}

std::string joinPathUtf8(const std::string& first, const std::string& second, const std::string& third) {
    return wideToUtf8(joinPath(toNativePath(first), toNativePath(second), toNativePath(third)));
}

std::string concatPathUtf8(const std::string& first, const std::string& second) {
    return wideToUtf8(toNativePath(first) + toNativePath(second));
}

std::string fileName(const std::string& path) {
    return nameOf(utf8Text(path));
}

std::string fileStem(const std::string& path) {
    std::string name = fileName(path);
    const size_t dot = extensionDot(name);
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string fileExtension(const std::string& path, bool keepDot) {
    const std::string name = fileName(path);
    const size_t dot = extensionDot(name);
    if (dot == std::string::npos)
        return {};
    return name.substr(keepDot ? dot : dot + 1);
}

std::string parentPath(const std::string& path) {
    const std::string text = utf8Text(path);
    size_t rootEnd = 0;
    while (rootEnd < text.size() && isSeparator(text[rootEnd]))
        ++rootEnd;
    if (rootEnd == text.size())
        return text; // empty, or nothing but the root
    const size_t lastSeparator = text.find_last_of(kSeparators);
    if (lastSeparator == std::string::npos)
        return {};
    size_t end = lastSeparator + 1;
    while (end > rootEnd && isSeparator(text[end - 1]))
        --end;
    return text.substr(0, end);
}

bool isDirectory(const std::string& path) {
    return isDirectory(toNativePath(path));
}

bool isDirectory(const std::wstring& path) {
    return typeOf(path) == fs::file_type::directory;
}

bool isFile(const std::string& path) {
    return isFile(toNativePath(path));
}

bool isFile(const std::wstring& path) {
    return typeOf(path) == fs::file_type::regular;
}

bool isDirectoryEmpty(const std::string& path) {
    const fs::path fsPath = toFsPath(path);
    std::error_code error;
    const fs::recursive_directory_iterator it(fsPath, error);
    if (error)
        throw fs::filesystem_error("recursive_directory_iterator::recursive_directory_iterator", fsPath, error);
    return it == fs::recursive_directory_iterator();
}

} // namespace Rinvo
