#include "rinvo/file_utils.h"

#include <sys/stat.h>

#include "rinvo/fs_path.h"
#include "rinvo/path_utils.h"
#include "rinvo/text_convert.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

namespace Rinvo {
namespace {

// Walks the tree below root and calls visit(path, type) for every entry, the
// type taken with symbolic links followed (a dangling link is not_found).
template <typename Visit> void walkTree(const fs::path& root, Visit visit) {
    std::error_code error;
    fs::recursive_directory_iterator it(root, error);
    if (error)
        throw fs::filesystem_error("recursive_directory_iterator::recursive_directory_iterator", root, error);
    for (const fs::recursive_directory_iterator end; it != end;) {
        const fs::path path = it->path();
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (status.type() == fs::file_type::none)
            throw fs::filesystem_error("status", path, statusError);
        visit(path, status.type());
        it.increment(error);
        if (error)
            throw fs::filesystem_error("recursive_directory_iterator::operator++", path, error);
    }
}

} // namespace

bool createDirectories(const std::string& path) {
    return createDirectories(toNativePath(path));
}

bool createDirectories(const std::wstring& path) {
    if (isDirectory(path))
        return true;
    const fs::path fsPath = toFsPath(path);
    std::error_code error;
    const bool created = fs::create_directories(fsPath, error);
    if (error)
        throw fs::filesystem_error("create_directories", fsPath, error);
    return created;
}

bool copyFile(const std::string& source, const std::string& destination, bool keepExisting) {
    try {
        if (source.empty() || destination.empty() || !isFile(source))
            return false;
        const fs::path from = toFsPath(source);
        const fs::path to = toFsPath(destination);
        // Removing a destination that is the source itself would lose the file.
        std::error_code notComparable; // a missing destination is fine
        if (fs::equivalent(from, to, notComparable))
            return false;
        std::error_code error;
        if (!keepExisting && isFile(destination))
            fs::remove(to, error); // a failure here makes the copy below fail
        error.clear();
        return fs::copy_file(from, to, fs::copy_options::none, error) && !error;
    } catch (const std::exception&) {
        return false;
    }
}

bool moveFile(const std::string& source, const std::string& destination) {
    const bool copied = copyFile(source, destination, false);
    if (copied)
        removeFile(source);
    return copied;
}

void renameFile(const std::string& oldPath, const std::string& newPath) {
    const fs::path from = toFsPath(oldPath);
    const fs::path to = toFsPath(newPath);
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        throw fs::filesystem_error("rename", from, to, error);
}

void removeFile(const std::string& path) {
    const fs::path fsPath = toFsPath(path);
    std::error_code error;
    fs::remove(fsPath, error);
    if (error)
        throw fs::filesystem_error("remove", fsPath, error);
}

bool removeAll(const std::string& path) {
    const fs::path fsPath = toFsPath(path);
    std::error_code error;
    fs::remove_all(fsPath, error);
    if (error)
        throw fs::filesystem_error("remove_all", fsPath, error);
    return true;
}

bool copyTreeFlat(const std::string& sourceDirectory, const std::string& destinationDirectory) {
    const fs::path destination = toFsPath(destinationDirectory);
    bool lastCopied = true;
    walkTree(toFsPath(sourceDirectory), [&](const fs::path& path, fs::file_type type) {
        if (type != fs::file_type::regular)
            return;
        std::error_code error;
        fs::copy_file(path, destination / path.filename(), fs::copy_options::overwrite_existing, error);
        lastCopied = !error;
    });
    return lastCopied;
}

bool listFiles(const std::wstring& directory, std::vector<std::wstring>& out, bool includeDirectories) {
    if (!isDirectory(directory))
        return false;
    walkTree(toFsPath(directory), [&](const fs::path& path, fs::file_type type) {
        if (type == fs::file_type::regular || (includeDirectories && type == fs::file_type::directory))
            out.push_back(fsPathToWide(path));
    });
    return true;
}

bool listFilesMatching(const std::string& directory, const std::string& pattern, std::vector<std::string>& out) {
    if (!isDirectory(directory))
        return false;
    const std::regex expression(pattern, std::regex::ECMAScript | std::regex::icase);
    walkTree(toFsPath(directory), [&](const fs::path& path, fs::file_type type) {
        if (type == fs::file_type::regular &&
            std::regex_search(path.native(), expression, std::regex_constants::match_not_null))
            out.push_back(fsPathToUtf8(path));
    });
    return true;
}

std::FILE* openFile(const std::string& fileName, const std::string& mode) {
    // fopen stops at the first zero byte: it would open some other file.
    if (fileName.find('\0') != std::string::npos)
        return nullptr;
    if (isUtf8(fileName.c_str()))
        return std::fopen(fileName.c_str(), mode.c_str());
    try {
        return std::fopen(wideToUtf8(fsNarrowToWide(fileName)).c_str(), mode.c_str());
    } catch (const std::exception&) {
        return nullptr;
    }
}

size_t readWholeFile(const std::string& fileName, char** buffer) {
    if (buffer == nullptr)
        return 0;
    std::FILE* file = openFile(fileName, "rb");
    if (file == nullptr)
        return 0;
    // Only regular files have a meaningful size: a directory opens on Linux and
    // reports an end position near LONG_MAX.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return 0;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return 0;
    }
    const auto length = static_cast<size_t>(size);
    auto* data = static_cast<char*>(std::malloc(length));
    if (data == nullptr) {
        std::fclose(file);
        return 0;
    }
    const size_t read = std::fread(data, 1, length, file);
    std::fclose(file);
    if (read != length) {
        std::free(data);
        return 0;
    }
    *buffer = data;
    return length;
}

int writeWholeFile(const std::string& fileName, const void* data, size_t length) {
    if (data == nullptr && length > 0)
        return 0;
    std::FILE* file = openFile(fileName, "wb");
    if (file == nullptr)
        return 0;
    const bool written = length == 0 || std::fwrite(data, length, 1, file) == 1;
    // Buffered bytes reach the file only at close; a failing close lost them.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : 0;
}

} // namespace Rinvo
