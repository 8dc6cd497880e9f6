// Watches one camera for changes of its hardware effects made by somebody else (another
// application, the system's camera settings) and hands each change to a callback.
#pragma once

#include "lumora/camera/control_monitor.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CameraMonitor final : public lumora::camera::ControlNotify {
public:
    using Callback = std::function<void(const lumora::camera::Guid& controlSet, std::uint32_t id)>;
    using DeviceLinks = std::function<std::vector<std::string>()>;

    explicit CameraMonitor(lumora::camera::MonitorFactory factory = lumora::camera::createControlMonitor,
                           DeviceLinks links = lumora::camera::captureDeviceLinks);
    ~CameraMonitor() override;
    CameraMonitor(const CameraMonitor&) = delete;
    CameraMonitor& operator=(const CameraMonitor&) = delete;

    // False only when no capture device has the link `deviceId`.
    bool init(const QString& deviceId);
    int startMonitor();
    int stopMonitor();

    void OnChange(const lumora::camera::Guid& controlSet, std::uint32_t id) override;
    void OnError(int status) override;

    // The count before the change; the owner, not the count, ends the object's life.
    std::uint32_t AddRef();
    std::uint32_t Release();

    Callback callback;

private:
    int subscribe();

    std::uint32_t referenceCount = 1;
    std::mutex section;
    std::string symbolicLink;
    std::unique_ptr<lumora::camera::ControlMonitor> monitor;
    QString deviceId;
    bool started = false;
    lumora::camera::MonitorFactory factory;
    DeviceLinks links;
};
