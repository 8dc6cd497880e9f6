/*
 * Loads a file of bounded length through one descriptor, so the length compared with the limit
 * belongs to the very file that is read. The buffer is built aside and moved to the caller only
 * after the last check, which leaves the caller's string as it was on failure.
 */
#include "file_buffer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tqlu::security::detail {

namespace {

// Closes the descriptor on every return path of the reader; copying is disabled because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

bool readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& out, std::string& reason) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        reason = systemError("cannot open the file");
        return false;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        reason = systemError("cannot read the file's status");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        reason = "the file has " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
        return false;
    }
    if (size == 0) {
        reason = "the file is empty";
        return false;
    }

    std::string buffer(size, '\0');
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.get(), buffer.data() + done, size - done);
        // A signal arrived before any byte was read, so the same range is asked for again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = systemError("cannot read the file");
            return false;
        }
        // End of file before the expected length; done stays below size and the check after the
        // loop reports it.
        if (n == 0)
            break;
        done += static_cast<std::uint64_t>(n);
    }
    char extra = 0;
    ssize_t more = 0;
    // Tries one byte past the expected end. A file that grew from 100 to 120 bytes leaves the loop
    // with done == 100, and only more == 1 reveals the growth.
    do {
        more = ::read(file.get(), &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (done != size || more != 0) {
        reason = "the file changed its length while it was read";
        return false;
    }
    out = std::move(buffer);
    return true;
}

} // namespace tqlu::security::detail
