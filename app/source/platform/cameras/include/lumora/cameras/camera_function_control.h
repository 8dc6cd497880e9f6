// The camera driver's night mode, switched through its private driver controls.
#pragma once

#include "lumora/camera/v4l2_io.h"

#include <string>
#include <unordered_map>

class IACameraFunctionControl {
public:
    static constexpr int kNightMode = 1;

    bool init(const std::wstring& id, const lumora::camera::DeviceFd& device, bool query);
    bool setNightMode(bool on);

    // Capability number -> state; kNightMode present means the camera has hardware night mode.
    const std::unordered_map<int, int>& capabilities() const { return capabilities_; }

private:
    bool getCameraCapability(const lumora::camera::DeviceFd& device);
    bool setAdvancesnrMode(const lumora::camera::DeviceFd& device, bool on);

    std::wstring deviceId;
    std::unordered_map<int, int> capabilities_;
};
