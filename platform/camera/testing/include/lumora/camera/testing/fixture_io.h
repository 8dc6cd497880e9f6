// A scripted V4l2Io: devices recorded as JSON answer QUERYCAP, ENUM_FMT, ENUM_FRAMESIZES
// and G_CTRL/S_CTRL; everything else is recorded and refused (or handed to a script).
#pragma once

#include "lumora/camera/v4l2_io.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace lumora::camera::testing {

struct FixtureFormat {
    std::uint32_t fourcc = 0;
    std::vector<std::pair<int, int>> sizes;
};

struct FixtureDevice {
    std::string path;
    std::string driver = "uvcvideo";
    std::string card;
    std::string busInfo;
    bool capture = true;
    std::vector<FixtureFormat> formats;
    std::map<std::uint32_t, int> controls; // V4L2 control id -> value
};

struct DriverCall {
    std::string path;
    std::uint32_t code = 0;
    std::vector<std::uint8_t> input;
};

class FixtureIo final : public V4l2Io {
public:
    // Answers a private driver control: fills `out`, returns 0 or -1 (errno set by the script).
    using DriverScript = std::function<int(const DriverCall& call, std::uint8_t* out, std::size_t outSize)>;

    FixtureIo() = default;
    explicit FixtureIo(std::vector<FixtureDevice> devices);

    // Devices of a JSON file of the fixtures folder (see tests/fixtures).
    static std::vector<FixtureDevice> load(const std::string& path);

    std::vector<std::string> devicePaths() override;
    int open(const std::string& path) override;
    void close(int fd) override;
    int ioctl(int fd, unsigned long request, void* arg) override;
    int driverControl(int fd, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                      std::size_t outSize) override;

    void setDriverScript(DriverScript script);
    std::vector<DriverCall> driverCalls() const;
    int control(const std::string& path, std::uint32_t id) const;
    int openCount() const;
    int openNow() const;

private:
    const FixtureDevice* deviceOf(int fd) const;
    FixtureDevice* deviceOf(int fd);

    mutable std::mutex mutex_;
    std::vector<FixtureDevice> devices_;
    std::map<int, std::size_t> open_; // fd -> device index
    int nextFd_ = 100;
    int opens_ = 0;
    DriverScript script_;
    std::vector<DriverCall> driverCalls_;
};

// Installs `io` for the scope of a test.
class ScopedIo {
public:
    explicit ScopedIo(V4l2Io& io) { setIo(&io); }
    ~ScopedIo() { setIo(nullptr); }
    ScopedIo(const ScopedIo&) = delete;
    ScopedIo& operator=(const ScopedIo&) = delete;
};

// The recorded fixtures folder of the camera layer's tests.
std::string fixturePath(const std::string& name);

} // namespace lumora::camera::testing
