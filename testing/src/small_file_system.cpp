#include "lumora/testing/small_file_system.h"

#include "lumora/testing/temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace lumora::test {

namespace {

bool privateMounts = false;

bool writeFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

bool enterUserNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // The program stays its own user inside: files it makes belong to it outside too.
    return writeFile("/proc/self/setgroups", "deny") && writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

bool EnterPrivateMounts() {
    if (privateMounts) {
        return true;
    }
    if (::unshare(CLONE_NEWNS) != 0 && !enterUserNamespace()) {
        return false;
    }
    // Nothing mounted from here on reaches the machine's own mounts.
    privateMounts = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return privateMounts;
}

struct SmallFileSystem::Saved {
    rlimit fileSize{};
    void (*sigxfsz)(int) = SIG_DFL;
};

SmallFileSystem::SmallFileSystem(int64_t bytes) : folder_(std::make_unique<TempDir>()), saved_(std::make_unique<Saved>()) {
    path_ = folder_->path() / "disk";
    std::filesystem::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (privateMounts &&
        ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        kind_ = Kind::Tmpfs;
    }
}

SmallFileSystem::~SmallFileSystem() {
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &saved_->fileSize);
        std::signal(SIGXFSZ, saved_->sigxfsz);
    }
    if (kind_ == Kind::Tmpfs) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
}

void SmallFileSystem::fill() {
    if (kind_ == Kind::FileSizeLimit) {
        if (!limited_) {
            ::getrlimit(RLIMIT_FSIZE, &saved_->fileSize);
            saved_->sigxfsz = std::signal(SIGXFSZ, SIG_IGN);
            limited_ = true;
        }
        const rlimit none{0, saved_->fileSize.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
        return;
    }
    const std::string filler = (path_ / ".filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    // Ever smaller writes, down to one byte, so not even the last page keeps room.
    std::vector<char> block(1 << 20, '\0');
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) > 0) {
        }
    }
    ::close(fd);
}

std::string SmallFileSystem::fullReason() const {
    return std::strerror(kind_ == Kind::Tmpfs ? ENOSPC : EFBIG);
}

} // namespace lumora::test
