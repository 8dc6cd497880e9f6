#include "lumora/cameras/hardware_feature_control.h"

#include <plog/Log.h>

#include <exception>
#include <unordered_map>

namespace {

using lumora::camera::DigitalWindowMode;
using lumora::camera::PropertyStatus;
using lumora::camera::VideoDeviceController;
using namespace lumora::cameras;

struct ControlWrite {
    std::uint32_t controlId;
    std::uint64_t value;
};

bool controlOf(int code, ControlWrite& out) {
    static const std::unordered_map<int, ControlWrite> table = {
        {BACKGROUNDSEGMENTATION_OFF, {kBackgroundSegmentation, 0}},
        {BACKGROUNDSEGMENTATION_BLUR, {kBackgroundSegmentation, 1}},
        {BACKGROUNDSEGMENTATION_MASK, {kBackgroundSegmentation, 2}},
        {BACKGROUNDSEGMENTATION_SHALLOWFOCUS, {kBackgroundSegmentation, 4}},
        {DIGITALWINDOW_OFF, {kDigitalWindow, 0}},
        {DIGITALWINDOW_AUTOFACEFRAMING, {kDigitalWindow, 1}},
        {EYEGAZECORRECTION_OFF, {kEyeGazeCorrection, 0}},
        {EYEGAZECORRECTION_ON, {kEyeGazeCorrection, 1}},
    };
    const auto found = table.find(code);
    if (found == table.end()) {
        return false;
    }
    out = found->second;
    return true;
}

const char* kindOf(std::uint32_t controlId) {
    switch (controlId) {
    case kEyeGazeCorrection:
        return "EyeContact";
    case kBackgroundSegmentation:
        return "Background";
    default:
        return "Unknown";
    }
}

} // namespace

HardwareFeatureControl::HardwareFeatureControl(lumora::camera::ControllerOpener opener) : opener(std::move(opener)) {}

HardwareFeatureControl::Controller HardwareFeatureControl::getMediaCapture(const std::string& id) const {
    // Opening for exclusive control may fail in the camera stack; the caller only needs to
    // know that there is no camera to talk to.
    try {
        return opener ? opener(id) : nullptr;
    } catch (const std::exception& error) {
        PLOGE << "open camera error: " << error.what();
    } catch (...) {
        PLOGE << "open camera unknown error";
    }
    return nullptr;
}

bool HardwareFeatureControl::getExtendedControl(VideoDeviceController& camera, std::uint32_t controlId,
                                                ExtendedPropertyHeader& header) const {
    std::vector<std::uint8_t> value;
    const PropertyStatus status = camera.getDeviceProperty(extendedPropertyId(controlId, kPropertyGet), value);
    if (status == PropertyStatus::NotSupported) {
        PLOGI << "controlId " << controlId << " NotSupported";
        return false;
    }
    const auto parsed = ExtendedPropertyHeader::parse(value);
    if (status != PropertyStatus::Success || !parsed) {
        PLOGI << "controlId " << controlId << " Failed";
        return false;
    }
    header = *parsed;
    return true;
}

bool HardwareFeatureControl::setExtendedControlFlags(VideoDeviceController& camera, std::uint32_t controlId,
                                                     std::uint64_t value) const {
    if (controlId == kDigitalWindow) {
        if (value > 1) {
            return true;
        }
        const bool on = value == 1;
        PLOGI << (on ? "MepSettingAutoframing:ON" : "MepSettingAutoframing:OFF");
        return camera.configureDigitalWindow(on ? DigitalWindowMode::Auto : DigitalWindowMode::Off);
    }
    const PropertyStatus status =
        camera.setDeviceProperty(extendedPropertyId(controlId, kPropertySet), extendedPropertyValue(value));
    if (status != PropertyStatus::Success) {
        PLOGE << "MepSettingStatus:Error,extendedControlKind:" << kindOf(controlId) << " flags: " << value
              << " fail:" << static_cast<int>(status);
        return false;
    }
    PLOGI << "MepSettingStatus:Success,extendedControlKind:" << kindOf(controlId) << " flags: " << value;
    return true;
}

bool HardwareFeatureControl::checkHardwareCaptibilty(VideoDeviceController& camera) {
    ExtendedPropertyHeader header;
    if (getExtendedControl(camera, kBackgroundSegmentation, header)) {
        capabilities.insert(BACKGROUNDSEGMENTATION_OFF);
        const struct {
            std::uint64_t bit;
            int code;
            const char* text;
        } modes[] = {
            {1, BACKGROUNDSEGMENTATION_BLUR, "mep capabilities insert BACKGROUNDSEGMENTATION_BLUR"},
            {2, BACKGROUNDSEGMENTATION_MASK, "mep capabilities insert BACKGROUNDSEGMENTATION_MASK"},
            {4, BACKGROUNDSEGMENTATION_SHALLOWFOCUS, "mep capabilities insert BACKGROUNDSEGMENTATION_SHALLOWFOCUS"},
        };
        for (const auto& mode : modes) {
            if ((header.capability & mode.bit) != 0) {
                capabilities.insert(mode.code);
                PLOGI << mode.text;
            }
        }
    }
    if (getExtendedControl(camera, kDigitalWindow, header)) {
        capabilities.insert(DIGITALWINDOW_OFF);
        if ((header.capability & 1) != 0) {
            capabilities.insert(DIGITALWINDOW_AUTOFACEFRAMING);
            PLOGI << "mep capabilities insert DIGITALWINDOW_AUTOFACEFRAMING";
        }
    }
    if (getExtendedControl(camera, kEyeGazeCorrection, header)) {
        capabilities.insert(EYEGAZECORRECTION_OFF);
        if ((header.capability & 1) != 0) {
            capabilities.insert(EYEGAZECORRECTION_ON);
            PLOGI << "mep capabilities insert EYEGAZECORRECTION_ON";
        }
    }
    return true;
}

bool HardwareFeatureControl::init(const std::string& id) {
    std::lock_guard lock(mutex);
    if (initialized) {
        return true;
    }
    deviceId = id;
    Controller camera = getMediaCapture(deviceId);
    if (!camera) {
        return false;
    }
    capabilities.clear();
    initialized = checkHardwareCaptibilty(*camera);
    return true;
}

bool HardwareFeatureControl::hasCapability(int code) const {
    return capabilities.count(code) != 0;
}

bool HardwareFeatureControl::isEffectActive(VideoDeviceController& camera, int code) const {
    // A state that cannot be read is taken as not active, so the effect is written.
    switch (code) {
    case BACKGROUNDSEGMENTATION_OFF:
    case BACKGROUNDSEGMENTATION_BLUR:
    case EYEGAZECORRECTION_OFF:
    case EYEGAZECORRECTION_ON: {
        const bool background = code <= BACKGROUNDSEGMENTATION_BLUR;
        ExtendedPropertyHeader header;
        if (!getExtendedControl(camera, background ? kBackgroundSegmentation : kEyeGazeCorrection, header)) {
            return false;
        }
        const std::uint64_t wanted = (code == BACKGROUNDSEGMENTATION_BLUR || code == EYEGAZECORRECTION_ON) ? 1 : 0;
        return header.flags == wanted;
    }
    case DIGITALWINDOW_OFF:
    case DIGITALWINDOW_AUTOFACEFRAMING: {
        const auto mode = camera.digitalWindowMode();
        const DigitalWindowMode wanted = code == DIGITALWINDOW_OFF ? DigitalWindowMode::Off : DigitalWindowMode::Auto;
        return mode && *mode == wanted;
    }
    default:
        return false;
    }
}

bool HardwareFeatureControl::applyEffect(int code) {
    ControlWrite write{};
    if (!hasCapability(code) || !controlOf(code, write)) {
        return false;
    }
    Controller camera = getMediaCapture(deviceId);
    if (!camera || isEffectActive(*camera, code)) {
        return false;
    }
    return setExtendedControlFlags(*camera, write.controlId, write.value);
}

bool HardwareFeatureControl::applyEffects(std::vector<int> codes) {
    for (int code : codes) {
        ControlWrite write{};
        if (!hasCapability(code) || !controlOf(code, write)) {
            return false;
        }
    }
    Controller camera = getMediaCapture(deviceId);
    if (!camera) {
        return false;
    }
    // Every state is read before anything is written.
    std::unordered_map<int, bool> needsWrite;
    for (int code : codes) {
        if (needsWrite.count(code) == 0) {
            needsWrite[code] = !isEffectActive(*camera, code);
        }
    }
    for (int code : codes) {
        ControlWrite write{};
        controlOf(code, write);
        if (needsWrite[code] && !setExtendedControlFlags(*camera, write.controlId, write.value)) {
            return false;
        }
    }
    return true;
}
