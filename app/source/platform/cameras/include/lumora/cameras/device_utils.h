// Questions about cameras that Qt Multimedia does not answer: the formats a camera offers,
// the infrared sensor cameras, USB friendly names and a raw handle for driver controls.
#pragma once

#include "lumora/camera/guid.h"
#include "lumora/camera/v4l2_io.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace utils {

struct StreamCaps {
    int width = 0;
    int height = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    std::string format;
};

struct CameraInfo {
    std::string name;       // at most 255 bytes
    std::string devicePath; // at most 1023 bytes
    std::vector<StreamCaps> caps;
};

// The media subtype a V4L2 pixel format is delivered as.
lumora::camera::Guid subtypeOfFourcc(std::uint32_t fourcc);

void getSubtypeName(const lumora::camera::Guid& subtype, std::string& out);

// 0 and `out` filled when a camera's device path contains `wantedPath`, else -1.
int getCameraInfoDShow(const std::string wantedPath, CameraInfo& out);

QStringList getSensorCameras();

bool isUsbDevicePath(const QString id);

QString getUsbFriendlyName(const QString id);

// Writes the friendly name of the present device into `out` (at most `capacity` - 1
// characters and a terminator), or leaves `out` unchanged.
void getDeviceFriendlyName(const lumora::camera::Guid& deviceClass, const std::wstring& enumerator,
                           const std::wstring& instanceId, wchar_t* out, std::size_t capacity);

// An open device node, or an invalid one.
lumora::camera::DeviceFd getCameraHandle(const std::wstring path);

// The camera device class.
inline constexpr lumora::camera::Guid kDevClassCamera{
    0xCA3E7AB9, 0xB4C3, 0x4AE6, {0x82, 0x51, 0x57, 0x9E, 0xF9, 0x33, 0x89, 0x0F}};

} // namespace utils
