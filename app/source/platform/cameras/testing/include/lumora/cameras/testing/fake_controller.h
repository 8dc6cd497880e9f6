// A camera with scripted extended controls that records every write it receives, for the
// tests of the camera code and of the camera items.
#pragma once

#include "lumora/camera/device_controller.h"
#include "lumora/cameras/extended_property.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace lumora::cameras::test {

struct FakeCamera {
    struct Control {
        std::uint64_t flags = 0;
        std::uint64_t capability = 0;
    };
    std::map<std::uint32_t, Control> controls; // absent: NotSupported
    std::set<std::uint32_t> failingReads;
    std::set<std::uint32_t> failingWrites;
    std::optional<camera::DigitalWindowMode> window;
    bool windowFails = false;
    std::optional<int> powerline; // absent: the camera has no power-line frequency control

    struct Write {
        std::vector<std::uint8_t> id;
        std::vector<std::uint8_t> value;
    };
    std::vector<Write> writes;
    std::vector<camera::DigitalWindowMode> windowWrites;
    int opens = 0;
    int openNow = 0;
};

class FakeController final : public camera::VideoDeviceController {
public:
    explicit FakeController(FakeCamera& camera) : camera_(camera) { ++camera_.openNow; }
    ~FakeController() override { --camera_.openNow; }

    camera::PropertyStatus getDeviceProperty(const std::vector<std::uint8_t>& id,
                                             std::vector<std::uint8_t>& value) override {
        const std::uint32_t control = controlOf(id);
        const auto found = camera_.controls.find(control);
        if (found == camera_.controls.end()) {
            return camera::PropertyStatus::NotSupported;
        }
        if (camera_.failingReads.count(control) != 0) {
            return camera::PropertyStatus::Failed;
        }
        value = extendedPropertyValue(found->second.flags);
        for (int i = 0; i < 8; ++i) {
            value[24 + i] = static_cast<std::uint8_t>(found->second.capability >> (8 * i));
        }
        return camera::PropertyStatus::Success;
    }

    camera::PropertyStatus setDeviceProperty(const std::vector<std::uint8_t>& id,
                                             const std::vector<std::uint8_t>& value) override {
        camera_.writes.push_back({id, value});
        const std::uint32_t control = controlOf(id);
        if (camera_.controls.count(control) == 0) {
            return camera::PropertyStatus::NotSupported;
        }
        if (camera_.failingWrites.count(control) != 0) {
            return camera::PropertyStatus::Failed;
        }
        camera_.controls[control].flags = ExtendedPropertyHeader::parse(value)->flags;
        return camera::PropertyStatus::Success;
    }

    std::optional<camera::DigitalWindowMode> digitalWindowMode() override { return camera_.window; }

    bool configureDigitalWindow(camera::DigitalWindowMode mode) override {
        camera_.windowWrites.push_back(mode);
        if (camera_.windowFails) {
            return false;
        }
        camera_.window = mode;
        return true;
    }

    std::optional<int> powerlineFrequency() override { return camera_.powerline; }
    bool setPowerlineFrequency(int value) override {
        if (!camera_.powerline) {
            return false;
        }
        camera_.powerline = value;
        return true;
    }

    static std::uint32_t controlOf(const std::vector<std::uint8_t>& id) {
        return static_cast<std::uint32_t>(id.at(16) | (id.at(17) << 8) | (id.at(18) << 16) | (id.at(19) << 24));
    }

private:
    FakeCamera& camera_;
};

inline camera::ControllerOpener openerOf(FakeCamera& camera) {
    return [&camera](const std::string& id) -> std::unique_ptr<camera::VideoDeviceController> {
        if (id == "throws") {
            throw std::runtime_error("exclusive control refused");
        }
        if (id.empty()) {
            return nullptr;
        }
        ++camera.opens;
        return std::make_unique<FakeController>(camera);
    };
}

} // namespace lumora::cameras::test
