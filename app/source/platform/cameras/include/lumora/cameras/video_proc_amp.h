// The power-line frequency against flicker: 0 disabled, 1 50 Hz, 2 60 Hz, 3 automatic.
#pragma once

#include "lumora/camera/device_controller.h"

#include <string>

class KSVideoProcAmp {
public:
    explicit KSVideoProcAmp(lumora::camera::ControllerOpener opener = lumora::camera::openVideoDeviceController);

    // `value` is written only on success.
    bool GetValue(const std::wstring& deviceId, int& value);
    bool SetValue(const std::wstring& deviceId, int value);

private:
    std::unique_ptr<lumora::camera::VideoDeviceController> getMediaCapture(const std::wstring& deviceId) const;
    // Null for an empty id or a camera that does not open (logged).
    std::unique_ptr<lumora::camera::VideoDeviceController> openCamera(const std::wstring& deviceId) const;

    lumora::camera::ControllerOpener opener;
};
