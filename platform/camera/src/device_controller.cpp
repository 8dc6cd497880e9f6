#include "lumora/camera/device_controller.h"

#include "lumora/camera/v4l2_io.h"

#include <linux/videodev2.h>

namespace lumora::camera {

namespace {

class V4l2Controller final : public VideoDeviceController {
public:
    explicit V4l2Controller(DeviceFd fd) : fd_(std::move(fd)) {}

    PropertyStatus getDeviceProperty(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&) override {
        return PropertyStatus::NotSupported;
    }

    PropertyStatus setDeviceProperty(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&) override {
        return PropertyStatus::NotSupported;
    }

    std::optional<DigitalWindowMode> digitalWindowMode() override { return std::nullopt; }

    bool configureDigitalWindow(DigitalWindowMode) override { return false; }

    std::optional<int> powerlineFrequency() override {
        v4l2_control control{};
        control.id = V4L2_CID_POWER_LINE_FREQUENCY;
        if (fd_.ioctl(VIDIOC_G_CTRL, &control) < 0) {
            return std::nullopt;
        }
        return control.value;
    }

    bool setPowerlineFrequency(int value) override {
        v4l2_control control{};
        control.id = V4L2_CID_POWER_LINE_FREQUENCY;
        control.value = value;
        return fd_.ioctl(VIDIOC_S_CTRL, &control) == 0;
    }

private:
    DeviceFd fd_;
};

} // namespace

std::unique_ptr<VideoDeviceController> openVideoDeviceController(const std::string& deviceId) {
    DeviceFd fd(deviceId);
    if (!fd.valid()) {
        return nullptr;
    }
    return std::make_unique<V4l2Controller>(std::move(fd));
}

} // namespace lumora::camera
