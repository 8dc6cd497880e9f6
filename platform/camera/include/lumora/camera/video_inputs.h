// The video-capture devices of the machine and the frame formats each offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::camera {

struct FrameFormat {
    std::uint32_t fourcc = 0; // V4L2 pixel format code
    int width = 0;
    int height = 0;
};

struct VideoInput {
    std::string name;                 // the driver's card name, what users see
    std::string devicePath;           // the device node
    std::string busInfo;              // stable across node renumbering, e.g. "usb-0000:00:14.0-8"
    std::vector<FrameFormat> formats; // in the driver's order
};

// Every node that captures video, in node order. Metadata and output nodes are left out;
// a node that cannot be opened or queried is skipped.
std::vector<VideoInput> videoInputs();

// The infrared sensor cameras. Linux has no such category: always empty.
std::vector<std::string> sensorCameraPaths();

// The name of the present capture device whose instance id (its bus info) equals
// `instanceId`, compared without regard to case.
std::optional<std::string> deviceFriendlyName(const std::string& instanceId);

// Four printable characters of a pixel format code.
std::string fourccText(std::uint32_t fourcc);

} // namespace lumora::camera
