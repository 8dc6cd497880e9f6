#include "lumora/cameras/camera_function_control.h"

#include "lumora/cameras/device_utils.h"
#include "lumora/cameras/extended_property.h"

#include <plog/Log.h>

#include <cerrno>

using namespace lumora::cameras;

bool IACameraFunctionControl::getCameraCapability(const lumora::camera::DeviceFd& device) {
    if (!device.valid()) {
        return false;
    }
    const std::vector<std::uint8_t> input = nightModeQueryInput();
    std::uint8_t output[kNightModeBytes] = {};
    if (device.driverControl(kNightModeQuery, input.data(), input.size(), output, sizeof output) < 0) {
        PLOGW << "get ADVANCESNRMODE failed: " << errno;
        return false;
    }
    const NightModeAnswer answer = parseNightModeAnswer(output);
    PLOGI << "get ADVANCESNRMODE success: ";
    if ((answer.capabilities & kNightModeOffered) != 0) {
        PLOGI << "support night mode";
        capabilities_.emplace(kNightMode, static_cast<int>(answer.flag));
    }
    PLOGI << "Flag: " << answer.flag;
    PLOGI << "Capabilities: " << answer.capabilities;
    PLOGI << "Flags: " << answer.flags;
    return true;
}

bool IACameraFunctionControl::init(const std::wstring& id, const lumora::camera::DeviceFd& device, bool query) {
    deviceId = id;
    if (query && !getCameraCapability(device)) {
        PLOGI << "not support night mode";
        return false;
    }
    PLOGI << "init IACamera success";
    return true;
}

bool IACameraFunctionControl::setAdvancesnrMode(const lumora::camera::DeviceFd& device, bool on) {
    const auto found = capabilities_.find(kNightMode);
    if (!device.valid() || found == capabilities_.end()) {
        return false;
    }
    if (found->second == (on ? 1 : 0)) {
        return true;
    }
    const std::vector<std::uint8_t> input = nightModeSetInput(on);
    if (device.driverControl(kNightModeSet, input.data(), input.size(), nullptr, 0) < 0) {
        PLOGW << "set ADVANCESNRMODE error: " << errno << "\n";
        return false;
    }
    PLOGI << "set ADVANCESNRMODE success";
    found->second = on ? 1 : 0;
    return true;
}

bool IACameraFunctionControl::setNightMode(bool on) {
    const lumora::camera::DeviceFd device = utils::getCameraHandle(deviceId);
    return setAdvancesnrMode(device, on);
}
