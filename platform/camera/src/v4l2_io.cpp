#include "lumora/camera/v4l2_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lumora::camera {

namespace {

std::string deviceDir() {
    const char* dir = std::getenv("LUMORA_DEV_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/dev";
}

// "video12" -> 12; names without a number sort last.
long nodeNumber(const std::string& name) {
    char* end = nullptr;
    const long number = std::strtol(name.c_str() + 5, &end, 10);
    return end != nullptr && *end == '\0' ? number : 1L << 30;
}

class SystemIo final : public V4l2Io {
public:
    std::vector<std::string> devicePaths() override {
        std::vector<std::pair<long, std::string>> found;
        std::error_code error;
        const std::filesystem::path dir = deviceDir();
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("video", 0) == 0) {
                found.emplace_back(nodeNumber(name), entry.path().string());
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> paths;
        for (auto& [number, path] : found) {
            paths.push_back(std::move(path));
        }
        return paths;
    }

    int open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }

    void close(int fd) override { ::close(fd); }

    int ioctl(int fd, unsigned long request, void* arg) override {
        int result;
        do {
            result = ::ioctl(fd, request, arg);
        } while (result == -1 && errno == EINTR);
        return result;
    }
};

std::atomic<V4l2Io*> installed{nullptr};

} // namespace

int V4l2Io::driverControl(int, std::uint32_t, const void*, std::size_t, void*, std::size_t) {
    errno = ENOTTY;
    return -1;
}

V4l2Io& io() {
    static SystemIo system;
    V4l2Io* replacement = installed.load();
    return replacement != nullptr ? *replacement : system;
}

void setIo(V4l2Io* replacement) {
    installed.store(replacement);
}

DeviceFd::DeviceFd(const std::string& path) : io_(&io()) {
    fd_ = io_->open(path);
}

DeviceFd::~DeviceFd() {
    reset();
}

DeviceFd::DeviceFd(DeviceFd&& other) noexcept : io_(other.io_), fd_(other.fd_) {
    other.fd_ = -1;
}

DeviceFd& DeviceFd::operator=(DeviceFd&& other) noexcept {
    if (this != &other) {
        reset();
        io_ = other.io_;
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int DeviceFd::ioctl(unsigned long request, void* arg) const {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return io_->ioctl(fd_, request, arg);
}

int DeviceFd::driverControl(std::uint32_t code, const void* in, std::size_t inSize, void* out,
                            std::size_t outSize) const {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return io_->driverControl(fd_, code, in, inSize, out, outSize);
}

void DeviceFd::reset() {
    if (fd_ >= 0) {
        io_->close(fd_);
        fd_ = -1;
    }
}

} // namespace lumora::camera
