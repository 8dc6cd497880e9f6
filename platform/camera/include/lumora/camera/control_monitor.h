// Notifications of control changes made by somebody else, for one camera.
//
// V4L2 control events exist only for V4L2 controls; the extended camera controls have no
// V4L2 counterpart, so subscribing to them reports kNotSupported.
#pragma once

#include "lumora/camera/guid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora::camera {

// Status codes of the monitor calls: 0 is success.
inline constexpr int kOk = 0;
inline constexpr int kNotSupported = -95; // -EOPNOTSUPP
inline constexpr int kNoDevice = -19;     // -ENODEV

class ControlNotify {
public:
    virtual ~ControlNotify() = default;
    virtual void OnChange(const Guid& controlSet, std::uint32_t id) = 0;
    virtual void OnError(int status) = 0;
};

class ControlMonitor {
public:
    virtual ~ControlMonitor() = default;
    virtual int addSubscription(const Guid& controlSet, std::uint32_t id) = 0;
    virtual int start() = 0;
    virtual int stop() = 0;
    virtual void shutdown() = 0;
};

// Creates a monitor for the camera at `symbolicLink`, delivering to `sink`; `status` says why
// when the result is null.
using MonitorFactory =
    std::function<std::unique_ptr<ControlMonitor>(const std::string& symbolicLink, ControlNotify& sink, int& status)>;

// The symbolic links of the video-capture devices, in enumeration order (their device nodes).
std::vector<std::string> captureDeviceLinks();

std::unique_ptr<ControlMonitor> createControlMonitor(const std::string& symbolicLink, ControlNotify& sink, int& status);

} // namespace lumora::camera
