#include "lumora/camera/testing/fixture_io.h"

#include <linux/videodev2.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace lumora::camera::testing {

namespace {

std::uint32_t fourccOf(const std::string& text) {
    if (text.size() != 4) {
        throw std::runtime_error("fourcc must have four characters: " + text);
    }
    return v4l2_fourcc(text[0], text[1], text[2], text[3]);
}

template <std::size_t N> void copyText(__u8 (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

FixtureIo::FixtureIo(std::vector<FixtureDevice> devices) : devices_(std::move(devices)) {}

std::vector<FixtureDevice> FixtureIo::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("no fixture " + path);
    }
    const nlohmann::json root = nlohmann::json::parse(in);
    std::vector<FixtureDevice> devices;
    for (const auto& node : root.at("devices")) {
        FixtureDevice device;
        device.path = node.at("path").get<std::string>();
        device.driver = node.value("driver", device.driver);
        device.card = node.value("card", "");
        device.busInfo = node.value("bus_info", "");
        device.capture = node.value("capture", true);
        const nlohmann::json formats = node.value("formats", nlohmann::json::array());
        const nlohmann::json controls = node.value("controls", nlohmann::json::object());
        for (const auto& format : formats) {
            FixtureFormat entry{fourccOf(format.at("fourcc").get<std::string>()), {}};
            for (const auto& size : format.at("sizes")) {
                entry.sizes.emplace_back(size.at(0).get<int>(), size.at(1).get<int>());
            }
            device.formats.push_back(std::move(entry));
        }
        for (const auto& [id, value] : controls.items()) {
            device.controls[static_cast<std::uint32_t>(std::stoul(id, nullptr, 0))] = value.get<int>();
        }
        devices.push_back(std::move(device));
    }
    return devices;
}

std::vector<std::string> FixtureIo::devicePaths() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const FixtureDevice& device : devices_) {
        paths.push_back(device.path);
    }
    return paths;
}

int FixtureIo::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        if (devices_[i].path == path) {
            ++opens_;
            open_[nextFd_] = i;
            return nextFd_++;
        }
    }
    errno = ENOENT;
    return -1;
}

void FixtureIo::close(int fd) {
    std::lock_guard lock(mutex_);
    open_.erase(fd);
}

const FixtureDevice* FixtureIo::deviceOf(int fd) const {
    const auto found = open_.find(fd);
    return found == open_.end() ? nullptr : &devices_[found->second];
}

FixtureDevice* FixtureIo::deviceOf(int fd) {
    const auto found = open_.find(fd);
    return found == open_.end() ? nullptr : &devices_[found->second];
}

int FixtureIo::ioctl(int fd, unsigned long request, void* arg) {
    std::lock_guard lock(mutex_);
    FixtureDevice* device = deviceOf(fd);
    if (device == nullptr) {
        errno = EBADF;
        return -1;
    }
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto* caps = static_cast<v4l2_capability*>(arg);
        *caps = {};
        copyText(caps->driver, device->driver);
        copyText(caps->card, device->card);
        copyText(caps->bus_info, device->busInfo);
        caps->device_caps = device->capture ? (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING) : V4L2_CAP_META_CAPTURE;
        caps->capabilities = caps->device_caps | V4L2_CAP_DEVICE_CAPS;
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto* desc = static_cast<v4l2_fmtdesc*>(arg);
        if (!device->capture || desc->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || desc->index >= device->formats.size()) {
            errno = EINVAL;
            return -1;
        }
        desc->pixelformat = device->formats[desc->index].fourcc;
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto* size = static_cast<v4l2_frmsizeenum*>(arg);
        for (const FixtureFormat& format : device->formats) {
            if (format.fourcc == size->pixel_format && size->index < format.sizes.size()) {
                size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
                size->discrete.width = static_cast<__u32>(format.sizes[size->index].first);
                size->discrete.height = static_cast<__u32>(format.sizes[size->index].second);
                return 0;
            }
        }
        errno = EINVAL;
        return -1;
    }
    case VIDIOC_G_CTRL:
    case VIDIOC_S_CTRL: {
        auto* control = static_cast<v4l2_control*>(arg);
        const auto found = device->controls.find(control->id);
        if (found == device->controls.end()) {
            errno = EINVAL;
            return -1;
        }
        if (request == VIDIOC_G_CTRL) {
            control->value = found->second;
        } else {
            found->second = control->value;
        }
        return 0;
    }
    default:
        errno = ENOTTY;
        return -1;
    }
}

int FixtureIo::driverControl(int fd, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                             std::size_t outSize) {
    DriverScript script;
    DriverCall call;
    {
        std::lock_guard lock(mutex_);
        const FixtureDevice* device = deviceOf(fd);
        if (device == nullptr) {
            errno = EBADF;
            return -1;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(in);
        call = {device->path, code, std::vector<std::uint8_t>(bytes, bytes + inSize)};
        driverCalls_.push_back(call);
        script = script_;
    }
    if (!script) {
        errno = ENOTTY;
        return -1;
    }
    return script(call, static_cast<std::uint8_t*>(out), outSize);
}

void FixtureIo::setDriverScript(DriverScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<DriverCall> FixtureIo::driverCalls() const {
    std::lock_guard lock(mutex_);
    return driverCalls_;
}

int FixtureIo::control(const std::string& path, std::uint32_t id) const {
    std::lock_guard lock(mutex_);
    for (const FixtureDevice& device : devices_) {
        if (device.path == path) {
            return device.controls.at(id);
        }
    }
    throw std::out_of_range("no fixture device " + path);
}

int FixtureIo::openCount() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

int FixtureIo::openNow() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
}

std::string fixturePath(const std::string& name) {
    return std::string(LUMORA_CAMERA_FIXTURES) + "/" + name;
}

} // namespace lumora::camera::testing
