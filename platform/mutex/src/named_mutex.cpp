#include "lumora/mutex/named_mutex.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::mutex {

namespace {

bool usableFolder(const std::filesystem::path& folder) {
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    // A folder that another user owns could hold lock files they control.
    return info.st_uid == ::getuid();
}

std::string escapedName(const std::string& name) {
    std::string result;
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || (c == '.' && !result.empty());
        if (plain) {
            result += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            result += escaped;
        }
    }
    return result + ".lock";
}

int openLockFile(const std::string& name) {
    const auto file = lockFile(name);
    if (!file) {
        return -1;
    }
    return ::open(file->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

} // namespace

std::optional<std::filesystem::path> lockFolder() {
    if (const char* root = std::getenv("LUMORA_RUNTIME_DIR"); root != nullptr && *root != '\0') {
        std::filesystem::path folder(root);
        return usableFolder(folder) ? std::optional(folder) : std::nullopt;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::filesystem::path folder = std::filesystem::path(runtime) / "lumora";
        if (usableFolder(folder)) {
            return folder;
        }
    }
    std::filesystem::path folder = "/tmp/lumora-" + std::to_string(::getuid());
    return usableFolder(folder) ? std::optional(folder) : std::nullopt;
}

std::optional<std::filesystem::path> lockFile(const std::string& name) {
    auto folder = lockFolder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / escapedName(name);
}

std::optional<NamedMutex> NamedMutex::tryAcquire(const std::string& name) {
    const int fd = openLockFile(name);
    if (fd < 0) {
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    NamedMutex mutex;
    mutex.fd_ = fd;
    return mutex;
}

bool exists(const std::string& name) {
    const auto file = lockFile(name);
    if (!file) {
        return false;
    }
    const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void NamedMutex::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

NamedMutex::~NamedMutex() {
    release();
}

NamedMutex::NamedMutex(NamedMutex&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

} // namespace lumora::mutex
