// One camera's controls, opened for the duration of one operation.
//
// Property blobs are addressed by the 24-byte identifier {set, id, flags}; V4L2 has no
// counterpart for them, so its controller answers NotSupported. The power-line frequency
// stands on V4L2_CID_POWER_LINE_FREQUENCY, whose values are the ones callers use
// (0 disabled, 1 50 Hz, 2 60 Hz, 3 automatic).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora::camera {

enum class PropertyStatus { Success, NotSupported, Failed };
enum class DigitalWindowMode { Off, Auto };

class VideoDeviceController {
public:
    virtual ~VideoDeviceController() = default;

    virtual PropertyStatus getDeviceProperty(const std::vector<std::uint8_t>& id, std::vector<std::uint8_t>& value) = 0;
    virtual PropertyStatus setDeviceProperty(const std::vector<std::uint8_t>& id,
                                             const std::vector<std::uint8_t>& value) = 0;
    virtual std::optional<DigitalWindowMode> digitalWindowMode() = 0;
    virtual bool configureDigitalWindow(DigitalWindowMode mode) = 0;
    virtual std::optional<int> powerlineFrequency() = 0;
    virtual bool setPowerlineFrequency(int value) = 0;
};

// Opens a camera by its device id; null when there is no such camera.
using ControllerOpener = std::function<std::unique_ptr<VideoDeviceController>(const std::string& deviceId)>;

// The V4L2 controller of the node `deviceId`; null when the node does not open.
std::unique_ptr<VideoDeviceController> openVideoDeviceController(const std::string& deviceId);

} // namespace lumora::camera
