#include "lumora/filemapping/file_mapping.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::filemapping {

std::string objectName(const std::string& name) {
    std::string result = "/";
    if (const char* ns = std::getenv("LUMORA_SHM_NAMESPACE"); ns != nullptr && *ns != '\0') {
        result += ns;
        result += '.';
    }
    for (char c : name) {
        result += (c == '/') ? '_' : c;
    }
    result += '.' + std::to_string(::getuid());
    return result;
}

namespace {

// Every handle holds a shared lock on the object; whoever can turn it into an exclusive
// one on close is the last holder and removes the name.
bool holdShared(int fd) {
    return ::flock(fd, LOCK_SH) == 0;
}

// A name of another user's object is never used, whatever its mode says.
bool ownedByUs(int fd, off_t* size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::getuid()) {
        return false;
    }
    *size = info.st_size;
    return true;
}

// The presence mark: a shared record lock on the first byte, owned by the open file
// description, so other handles of the same process neither share nor drop it.
struct flock presenceRange(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return range;
}

} // namespace

FileMapping FileMapping::create(const std::string& name, std::size_t size) {
    FileMapping mapping;
    mapping.objectName_ = objectName(name);
    const int fd = ::shm_open(mapping.objectName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        mapping.error_ = errno;
        return mapping;
    }
    mapping.fd_ = fd;
    off_t current = 0;
    if (!holdShared(fd) || !ownedByUs(fd, &current)) {
        mapping.error_ = errno != 0 ? errno : EACCES;
        mapping.close();
        return mapping;
    }
    // A fresh object has size 0; an existing one keeps its size.
    mapping.existed_ = current != 0;
    if (!mapping.existed_ && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        mapping.error_ = errno;
        mapping.close();
        return mapping;
    }
    if (mapping.existed_ && static_cast<std::size_t>(current) < size) {
        mapping.error_ = EINVAL;
        mapping.close();
        return mapping;
    }
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        mapping.error_ = errno;
        mapping.close();
        return mapping;
    }
    mapping.data_ = static_cast<std::uint8_t*>(view);
    mapping.size_ = size;
    return mapping;
}

FileMapping FileMapping::open(const std::string& name, Access access) {
    FileMapping mapping;
    mapping.objectName_ = objectName(name);
    const int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    const int fd = ::shm_open(mapping.objectName_.c_str(), flags, 0);
    if (fd < 0) {
        mapping.error_ = errno;
        return mapping;
    }
    mapping.fd_ = fd;
    off_t current = 0;
    if (!holdShared(fd) || !ownedByUs(fd, &current) || current <= 0) {
        mapping.error_ = errno != 0 ? errno : ENOENT;
        mapping.close();
        return mapping;
    }
    const int protection = access == Access::ReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
    void* view = ::mmap(nullptr, static_cast<std::size_t>(current), protection, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        mapping.error_ = errno;
        mapping.close();
        return mapping;
    }
    mapping.existed_ = true;
    mapping.data_ = static_cast<std::uint8_t*>(view);
    mapping.size_ = static_cast<std::size_t>(current);
    return mapping;
}

std::size_t FileMapping::currentSize() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<std::size_t>(info.st_size);
}

bool FileMapping::markPresent() {
    if (fd_ < 0) {
        return false;
    }
    struct flock range = presenceRange(F_RDLCK);
    return ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
}

bool FileMapping::othersPresent() const {
    if (fd_ < 0) {
        return false;
    }
    // Asking for an exclusive lock conflicts with every mark but this handle's own.
    struct flock range = presenceRange(F_WRLCK);
    return ::fcntl(fd_, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void FileMapping::close() {
    if (data_ != nullptr) {
        ::munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }
    if (fd_ >= 0) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            ::shm_unlink(objectName_.c_str());
        }
        ::close(fd_);
        fd_ = -1;
    }
}

FileMapping::~FileMapping() {
    close();
}

FileMapping::FileMapping(FileMapping&& other) noexcept {
    *this = std::move(other);
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        existed_ = other.existed_;
        error_ = other.error_;
        objectName_ = std::move(other.objectName_);
    }
    return *this;
}

} // namespace lumora::filemapping
