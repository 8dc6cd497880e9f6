// The seam under every camera query: device nodes, open, close and ioctl.
//
// The process talks to /dev/video* through one V4l2Io object. Tests install a scripted
// one (see testing/) because the build machines have no camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumora::camera {

class V4l2Io {
public:
    virtual ~V4l2Io() = default;

    // The video device nodes, sorted by their number ("/dev/video0" before "/dev/video10").
    virtual std::vector<std::string> devicePaths() = 0;
    // A descriptor, or -1 with errno set.
    virtual int open(const std::string& path) = 0;
    virtual void close(int fd) = 0;
    // The result of ioctl(2): 0 or more on success, -1 with errno set.
    virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
    // A camera driver's private I/O control. V4L2 has no such channel, and sending a foreign
    // code through ioctl(2) would let a driver write past `out`: refused with ENOTTY.
    virtual int driverControl(int fd, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                              std::size_t outSize);
};

// The one in use: the installed one, else the system's (nodes under LUMORA_DEV_DIR, default "/dev").
V4l2Io& io();
// Installs `replacement` for the whole process; nullptr goes back to the system's.
void setIo(V4l2Io* replacement);

// An open device node, closed through the seam that opened it.
class DeviceFd {
public:
    DeviceFd() = default;
    explicit DeviceFd(const std::string& path);
    ~DeviceFd();
    DeviceFd(DeviceFd&& other) noexcept;
    DeviceFd& operator=(DeviceFd&& other) noexcept;
    DeviceFd(const DeviceFd&) = delete;
    DeviceFd& operator=(const DeviceFd&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // ioctl on this node; -1 with errno set, EBADF when the node is not open.
    int ioctl(unsigned long request, void* arg) const;
    int driverControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize) const;

private:
    void reset();

    V4l2Io* io_ = nullptr;
    int fd_ = -1;
};

} // namespace lumora::camera
