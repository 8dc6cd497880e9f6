#include "lumora/cameras/video_proc_amp.h"

#include <QString>

#include <plog/Log.h>

#include <cerrno>
#include <exception>

KSVideoProcAmp::KSVideoProcAmp(lumora::camera::ControllerOpener opener) : opener(std::move(opener)) {}

std::unique_ptr<lumora::camera::VideoDeviceController>
KSVideoProcAmp::getMediaCapture(const std::wstring& deviceId) const {
    try {
        return opener ? opener(QString::fromStdWString(deviceId).toStdString()) : nullptr;
    } catch (const std::exception& error) {
        PLOGE << "open camera error: " << error.what();
    } catch (...) {
        PLOGE << "open camera unknown error";
    }
    return nullptr;
}

std::unique_ptr<lumora::camera::VideoDeviceController> KSVideoProcAmp::openCamera(const std::wstring& deviceId) const {
    if (deviceId.empty()) {
        return nullptr; // nothing to open, nothing to log
    }
    auto camera = getMediaCapture(deviceId);
    if (!camera) {
        PLOGE << "getMediaCapture failed";
    }
    return camera;
}

bool KSVideoProcAmp::GetValue(const std::wstring& deviceId, int& value) {
    const auto camera = openCamera(deviceId);
    if (!camera) {
        return false;
    }
    const auto frequency = camera->powerlineFrequency();
    if (!frequency) {
        PLOGE << "TryGetPowerlineFrequency failed " << errno;
        return false;
    }
    value = *frequency;
    return true;
}

bool KSVideoProcAmp::SetValue(const std::wstring& deviceId, int value) {
    const auto camera = openCamera(deviceId);
    if (!camera) {
        return false;
    }
    const bool done = camera->setPowerlineFrequency(value);
    if (!done) {
        PLOGE << "TrySetPowerlineFrequency failed " << errno;
    }
    return done;
}
