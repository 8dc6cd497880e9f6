#include "lumora/camera/control_monitor.h"

#include "lumora/camera/v4l2_io.h"
#include "lumora/camera/video_inputs.h"

namespace lumora::camera {

namespace {

// Holds the node open so that a removed camera shows as a failed start; none of the controls
// that callers subscribe to has a V4L2 event, so nothing is ever delivered.
class V4l2ControlMonitor final : public ControlMonitor {
public:
    explicit V4l2ControlMonitor(DeviceFd fd) : fd_(std::move(fd)) {}

    int addSubscription(const Guid&, std::uint32_t) override { return kNotSupported; }
    int start() override { return fd_.valid() ? kOk : kNoDevice; }
    int stop() override { return kOk; }
    void shutdown() override { fd_ = DeviceFd(); }

private:
    DeviceFd fd_;
};

} // namespace

std::vector<std::string> captureDeviceLinks() {
    std::vector<std::string> links;
    for (const VideoInput& input : videoInputs()) {
        links.push_back(input.devicePath);
    }
    return links;
}

std::unique_ptr<ControlMonitor> createControlMonitor(const std::string& symbolicLink, ControlNotify&, int& status) {
    DeviceFd fd(symbolicLink);
    if (!fd.valid()) {
        status = kNoDevice;
        return nullptr;
    }
    status = kOk;
    return std::make_unique<V4l2ControlMonitor>(std::move(fd));
}

} // namespace lumora::camera
