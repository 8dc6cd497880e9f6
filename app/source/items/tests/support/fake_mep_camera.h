// A camera whose extended controls (blur, framing, eye gaze) are plain values, and
// which records the effect writes and the openings it receives.
#pragma once

#include "lumora/camera/device_controller.h"
#include "lumora/cameras/extended_property.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora::items::test {

struct FakeMepCamera {
    struct Control {
        std::uint64_t flags = 0;
        std::uint64_t capability = 0;
    };
    std::map<std::uint32_t, Control> controls; // absent: not supported
    std::vector<std::pair<std::uint32_t, std::uint64_t>> writes;
    int opens = 0;
    std::mutex mutex;

    // Blur, automatic framing and eye-gaze correction on offer, all off.
    static void offerAll(FakeMepCamera& camera) {
        camera.controls[cameras::kBackgroundSegmentation] = {0, 1};
        camera.controls[cameras::kDigitalWindow] = {0, 1};
        camera.controls[cameras::kEyeGazeCorrection] = {0, 1};
    }
    std::vector<std::pair<std::uint32_t, std::uint64_t>> takeWrites() {
        std::lock_guard lock(mutex);
        return std::exchange(writes, {});
    }
};

class FakeMepController final : public camera::VideoDeviceController {
public:
    explicit FakeMepController(FakeMepCamera& camera) : camera(camera) {}

    camera::PropertyStatus getDeviceProperty(const std::vector<std::uint8_t>& id,
                                             std::vector<std::uint8_t>& value) override {
        std::lock_guard lock(camera.mutex);
        const auto found = camera.controls.find(controlOf(id));
        if (found == camera.controls.end())
            return camera::PropertyStatus::NotSupported;
        value = cameras::extendedPropertyValue(found->second.flags);
        for (int i = 0; i < 8; ++i)
            value[24 + i] = static_cast<std::uint8_t>(found->second.capability >> (8 * i));
        return camera::PropertyStatus::Success;
    }

    camera::PropertyStatus setDeviceProperty(const std::vector<std::uint8_t>& id,
                                             const std::vector<std::uint8_t>& value) override {
        std::lock_guard lock(camera.mutex);
        const std::uint32_t control = controlOf(id);
        if (camera.controls.count(control) == 0)
            return camera::PropertyStatus::NotSupported;
        const std::uint64_t flags = cameras::ExtendedPropertyHeader::parse(value)->flags;
        camera.controls[control].flags = flags;
        camera.writes.emplace_back(control, flags);
        return camera::PropertyStatus::Success;
    }

    std::optional<camera::DigitalWindowMode> digitalWindowMode() override {
        std::lock_guard lock(camera.mutex);
        const auto found = camera.controls.find(cameras::kDigitalWindow);
        if (found == camera.controls.end())
            return std::nullopt;
        return found->second.flags == 1 ? camera::DigitalWindowMode::Auto : camera::DigitalWindowMode::Off;
    }

    bool configureDigitalWindow(camera::DigitalWindowMode mode) override {
        std::lock_guard lock(camera.mutex);
        const std::uint64_t flags = mode == camera::DigitalWindowMode::Auto ? 1 : 0;
        camera.controls[cameras::kDigitalWindow].flags = flags;
        camera.writes.emplace_back(cameras::kDigitalWindow, flags);
        return true;
    }

    std::optional<int> powerlineFrequency() override { return 1; }
    bool setPowerlineFrequency(int) override { return true; }

private:
    static std::uint32_t controlOf(const std::vector<std::uint8_t>& id) {
        return static_cast<std::uint32_t>(id.at(16) | (id.at(17) << 8) | (id.at(18) << 16) | (id.at(19) << 24));
    }

    FakeMepCamera& camera;
};

inline camera::ControllerOpener openerOf(FakeMepCamera& camera) {
    return [&camera](const std::string& id) -> std::unique_ptr<camera::VideoDeviceController> {
        if (id.empty())
            return nullptr;
        {
            std::lock_guard lock(camera.mutex);
            ++camera.opens;
        }
        return std::make_unique<FakeMepController>(camera);
    };
}

} // namespace lumora::items::test
