// The camera's own effects (background segmentation, automatic face framing, eye-gaze
// correction) as extended camera controls, and the set of effect codes the camera offers.
#pragma once

#include "lumora/camera/device_controller.h"
#include "lumora/cameras/extended_property.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

enum MepEffect {
    BACKGROUNDSEGMENTATION_OFF = 0,
    BACKGROUNDSEGMENTATION_BLUR = 1,
    BACKGROUNDSEGMENTATION_MASK = 2,
    BACKGROUNDSEGMENTATION_SHALLOWFOCUS = 3,
    DIGITALWINDOW_OFF = 4,
    DIGITALWINDOW_AUTOFACEFRAMING = 5,
    EYEGAZECORRECTION_OFF = 6,
    EYEGAZECORRECTION_ON = 7,
};

class HardwareFeatureControl {
public:
    using Controller = std::unique_ptr<lumora::camera::VideoDeviceController>;

    explicit HardwareFeatureControl(
        lumora::camera::ControllerOpener opener = lumora::camera::openVideoDeviceController);

    bool init(const std::string& deviceId);
    bool hasCapability(int code) const;
    bool applyEffect(int code);
    bool applyEffects(std::vector<int> codes);

private:
    Controller getMediaCapture(const std::string& deviceId) const;
    bool checkHardwareCaptibilty(lumora::camera::VideoDeviceController& camera);
    bool getExtendedControl(lumora::camera::VideoDeviceController& camera, std::uint32_t controlId,
                            lumora::cameras::ExtendedPropertyHeader& header) const;
    bool setExtendedControlFlags(lumora::camera::VideoDeviceController& camera, std::uint32_t controlId,
                                 std::uint64_t value) const;
    bool isEffectActive(lumora::camera::VideoDeviceController& camera, int code) const;

    std::mutex mutex;
    bool initialized = false;
    std::string deviceId;
    std::unordered_set<int> capabilities;
    lumora::camera::ControllerOpener opener;
};
