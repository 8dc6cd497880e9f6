#include "lumora/camera/video_inputs.h"

#include "lumora/camera/v4l2_io.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace lumora::camera {

namespace {

std::string fieldText(const __u8* field, std::size_t capacity) {
    const auto* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, capacity));
}

bool capturesVideo(const v4l2_capability& caps) {
    const __u32 device = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? caps.device_caps : caps.capabilities;
    return (device & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

void appendSizes(const DeviceFd& fd, std::uint32_t fourcc, std::vector<FrameFormat>& out) {
    for (__u32 index = 0;; ++index) {
        v4l2_frmsizeenum size{};
        size.index = index;
        size.pixel_format = fourcc;
        if (fd.ioctl(VIDIOC_ENUM_FRAMESIZES, &size) < 0) {
            return;
        }
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            out.push_back({fourcc, static_cast<int>(size.discrete.width), static_cast<int>(size.discrete.height)});
            continue;
        }
        // A continuous or stepwise range: its two ends are what a caller can ask for.
        out.push_back({fourcc, static_cast<int>(size.stepwise.max_width), static_cast<int>(size.stepwise.max_height)});
        out.push_back({fourcc, static_cast<int>(size.stepwise.min_width), static_cast<int>(size.stepwise.min_height)});
        return;
    }
}

std::vector<FrameFormat> formatsOf(const DeviceFd& fd) {
    std::vector<FrameFormat> formats;
    for (__u32 index = 0;; ++index) {
        v4l2_fmtdesc desc{};
        desc.index = index;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (fd.ioctl(VIDIOC_ENUM_FMT, &desc) < 0) {
            break;
        }
        appendSizes(fd, desc.pixelformat, formats);
    }
    return formats;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::vector<VideoInput> videoInputs() {
    std::vector<VideoInput> inputs;
    for (const std::string& path : io().devicePaths()) {
        DeviceFd fd(path);
        v4l2_capability caps{};
        if (!fd.valid() || fd.ioctl(VIDIOC_QUERYCAP, &caps) < 0 || !capturesVideo(caps)) {
            continue;
        }
        inputs.push_back({fieldText(caps.card, sizeof caps.card), path, fieldText(caps.bus_info, sizeof caps.bus_info),
                          formatsOf(fd)});
    }
    return inputs;
}

std::vector<std::string> sensorCameraPaths() {
    return {};
}

std::optional<std::string> deviceFriendlyName(const std::string& instanceId) {
    for (const VideoInput& input : videoInputs()) {
        if (equalNoCase(input.busInfo, instanceId) && !input.name.empty()) {
            return input.name;
        }
    }
    return std::nullopt;
}

std::string fourccText(std::uint32_t fourcc) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((fourcc >> (8 * i)) & 0xFF);
        text[i] = std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    return text;
}

} // namespace lumora::camera
