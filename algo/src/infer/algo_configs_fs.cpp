#include "algo_configs_fs.h"

#include "rinvo/text_convert.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace tqalgo {

namespace {

constexpr size_t kMaxUserNameChars = 256;

// A name that can stand as one path component.
bool IsUsableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string LimitChars(const std::string& name) {
    std::wstring wide = Rinvo::toWide(name);
    if (wide.size() <= kMaxUserNameChars)
        return name;
    wide.resize(kMaxUserNameChars);
    return Rinvo::toNarrow(wide);
}

std::string PasswordEntryName(uid_t uid) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found && found->pw_name ? std::string(found->pw_name) : std::string();
}

} // namespace

std::string CurrentUserName() {
    const uid_t uid = ::geteuid();
    std::string name = PasswordEntryName(uid);
    if (!IsUsableName(name)) {
        const char* fromEnvironment = std::getenv("USER");
        name = fromEnvironment ? fromEnvironment : "";
    }
    if (!IsUsableName(name))
        name = std::to_string(uid);
    return LimitChars(name);
}

bool PathExists(const fs::path& path) {
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (error)
        throw fs::filesystem_error("exists", path, error);
    return exists;
}

bool CreateOwnerOnlyDirectories(const fs::path& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    fs::path current;
    bool created = false;
    for (const fs::path& part : path) {
        if (part.empty()) // a trailing separator
            continue;
        current /= part;
        created = false;
        std::error_code statusError;
        if (fs::is_directory(current, statusError))
            continue;
        if (::mkdir(current.c_str(), S_IRWXU) != 0) {
            const int mkdirError = errno;
            if (mkdirError == EEXIST && fs::is_directory(current, statusError))
                continue; // made by someone else meanwhile
            error.assign(mkdirError, std::generic_category());
            return false;
        }
        // The umask may have taken owner bits away; new folders are exactly owner-only.
        if (::chmod(current.c_str(), S_IRWXU) != 0) {
            error.assign(errno, std::generic_category());
            return false;
        }
        created = true;
    }
    return created;
}

std::string OwnFolderProblem(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return "cannot be read (" + std::generic_category().message(errno) + ")";
    }
    if (!S_ISDIR(info.st_mode))
        return "is not a folder";
    // Another user could have planted files in it for us to read.
    if (info.st_uid != ::geteuid())
        return "belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) != 0)
        return "cannot be read (" + std::generic_category().message(errno) + ")";
    return {};
}

bool CreateOwnerOnlyDirectories(const fs::path& path) {
    std::error_code error;
    const bool created = CreateOwnerOnlyDirectories(path, error);
    if (error)
        throw fs::filesystem_error("create_directories", path, error);
    return created;
}

void RemoveFile(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error)
        throw fs::filesystem_error("remove", path, error);
}

} // namespace tqalgo
