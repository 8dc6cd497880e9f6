#include "lumora/cameras/device_utils.h"

#include "lumora/camera/video_inputs.h"

#include <plog/Log.h>

#include <algorithm>
#include <cerrno>

namespace utils {

QStringList getSensorCameras() {
    const std::vector<std::string> paths = lumora::camera::sensorCameraPaths();
    if (paths.empty()) {
        PLOGI << "Create class failed with IR Camera.";
        return {};
    }
    QStringList cameras;
    for (const std::string& path : paths) {
        PLOGI << "Found IR Camera: " << path;
        cameras.append(QString::fromStdString(path));
    }
    return cameras;
}

bool isUsbDevicePath(const QString id) {
    return id.indexOf(QStringLiteral("\\usb#"), 0, Qt::CaseInsensitive) > 0;
}

QString getUsbFriendlyName(const QString id) {
    const QStringList parts = id.toUpper().split(QLatin1Char('#'));
    if (parts.size() <= 2) {
        return {};
    }
    const QString instanceId = QStringLiteral("USB\\") + parts[1] + QLatin1Char('\\') + parts[2];
    wchar_t buffer[261] = {};
    getDeviceFriendlyName(kDevClassCamera, L"USB", instanceId.toStdWString(), buffer, std::size(buffer));
    return QString::fromWCharArray(buffer);
}

void getDeviceFriendlyName(const lumora::camera::Guid&, const std::wstring&, const std::wstring& instanceId,
                           wchar_t* out, std::size_t capacity) {
    // Every node the camera layer lists is a camera, so the class and the enumerator
    // narrow nothing further; the instance id picks the device.
    if (out == nullptr || capacity == 0) {
        return;
    }
    const auto name = lumora::camera::deviceFriendlyName(QString::fromStdWString(instanceId).toStdString());
    if (!name) {
        return;
    }
    const std::wstring wide = QString::fromStdString(*name).toStdWString();
    const std::size_t length = std::min(wide.size(), capacity - 1);
    std::copy_n(wide.begin(), length, out);
    out[length] = L'\0';
}

lumora::camera::DeviceFd getCameraHandle(const std::wstring path) {
    const std::string node = QString::fromStdWString(path).toStdString();
    lumora::camera::DeviceFd handle(node);
    if (!handle.valid()) {
        PLOGE << "get device handle failed, error: " << errno << ";device id : " << node;
        return handle;
    }
    PLOGI << "get device handle success: " << node;
    return handle;
}

} // namespace utils
