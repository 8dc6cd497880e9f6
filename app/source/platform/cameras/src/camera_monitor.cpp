#include "lumora/cameras/camera_monitor.h"

#include "lumora/cameras/extended_property.h"

#include <plog/Log.h>

#include <exception>

namespace {

// Failures of the monitor machinery are reported with where they happened and go no further.
void reportFailure(int status, int line) {
    PLOGE << "CameraMonitor failure " << status << " at " << __FILE__ << ":" << line;
}

constexpr std::uint32_t kWatched[] = {lumora::cameras::kEyeGazeCorrection, lumora::cameras::kBackgroundSegmentation,
                                      lumora::cameras::kDigitalWindow};

} // namespace

CameraMonitor::CameraMonitor(lumora::camera::MonitorFactory factory, DeviceLinks links)
    : factory(std::move(factory)), links(std::move(links)) {}

CameraMonitor::~CameraMonitor() {
    PLOGI << "CameraMonitor UninitialCameraMonitor SUCCESS";
    std::lock_guard lock(section);
    if (monitor) {
        monitor->shutdown();
        monitor.reset();
    }
}

bool CameraMonitor::init(const QString& id) {
    deviceId = id;
    PLOGI << "CameraMonitor initializing";
    const std::vector<std::string> devices = links ? links() : std::vector<std::string>{};
    if (devices.empty()) {
        reportFailure(lumora::camera::kNoDevice, __LINE__);
        return true;
    }
    const std::string wanted = id.toStdString();
    bool found = false;
    for (const std::string& link : devices) {
        if (link == wanted) {
            found = true;
            break;
        }
    }
    if (!found) {
        PLOGI << "CameraMonitor InitializeCameraMonitor not find device";
        return false;
    }
    symbolicLink = wanted;
    subscribe();
    PLOGI << "CameraMonitor InitializeCameraMonitor SUCCESS";
    return true;
}

int CameraMonitor::subscribe() {
    std::lock_guard lock(section);
    if (monitor) {
        monitor->shutdown();
        monitor.reset();
    }
    int status = lumora::camera::kNoDevice;
    std::unique_ptr<lumora::camera::ControlMonitor> created = factory ? factory(symbolicLink, *this, status) : nullptr;
    if (!created) {
        reportFailure(status, __LINE__);
        return status;
    }
    for (std::uint32_t id : kWatched) {
        status = created->addSubscription(lumora::camera::kExtendedCameraControl, id);
        if (status != lumora::camera::kOk) {
            reportFailure(status, __LINE__);
            created->shutdown();
            return status;
        }
    }
    monitor = std::move(created);
    return lumora::camera::kOk;
}

int CameraMonitor::startMonitor() {
    std::lock_guard lock(section);
    if (started) {
        return lumora::camera::kOk;
    }
    // Without a monitor (no device, nothing subscribed) there is nothing to start.
    const int status = monitor ? monitor->start() : lumora::camera::kNotSupported;
    if (status != lumora::camera::kOk) {
        PLOGI << "CameraMonitor::startMonitor FAILED";
        return status;
    }
    started = true;
    PLOGI << "CameraMonitor::startMonitor SUCCESS";
    return status;
}

int CameraMonitor::stopMonitor() {
    std::lock_guard lock(section);
    if (!started) {
        return lumora::camera::kOk;
    }
    const int status = monitor ? monitor->stop() : lumora::camera::kOk;
    if (status != lumora::camera::kOk) {
        PLOGI << "CameraMonitor::stopMonitor FAILED";
        return status;
    }
    started = false;
    PLOGI << "CameraMonitor::stopMonitor SUCCESS";
    return status;
}

void CameraMonitor::OnChange(const lumora::camera::Guid& controlSet, std::uint32_t id) {
    try {
        if (callback) {
            callback(controlSet, id);
        }
    } catch (const std::exception& error) {
        PLOGE << "CameraMonitor callback error: " << error.what();
        reportFailure(-1, __LINE__);
    } catch (...) {
        reportFailure(-1, __LINE__);
    }
}

void CameraMonitor::OnError(int status) {
    try {
        std::lock_guard lock(section);
        PLOGI << "CameraMonitor::OnError " << status;
    } catch (...) {
        reportFailure(status, __LINE__);
    }
}

std::uint32_t CameraMonitor::AddRef() {
    std::lock_guard lock(section);
    return referenceCount++;
}

std::uint32_t CameraMonitor::Release() {
    std::lock_guard lock(section);
    return referenceCount--;
}
