#include "lumora/cameras/camera_manager.h"

#include "lumora/cameras/device_utils.h"
#include "lumora/cameras/pattern_cameras.h"

#include <QTimer>

#include <algorithm>

#include <plog/Log.h>

namespace {

constexpr int kDebounceMs = 1000;

class QtDebounceTimer final : public DebounceTimer {
public:
    QtDebounceTimer(int intervalMs, std::function<void()> timeout) {
        timer_.setSingleShot(true);
        timer_.setInterval(intervalMs);
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
    }
    void start() override { timer_.start(); }

private:
    QTimer timer_;
};

QList<CameraInput> qtVideoInputs() {
    QList<CameraInput> inputs;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        inputs.append({QString::fromUtf8(device.id()), device.description(), device.isDefault(), device});
    }
    return inputs;
}

// The real devices, then the pattern cameras the start option asks for; the first
// pattern camera is the default when no real device is.
QList<CameraInput> withPatternCameras(QList<CameraInput> inputs, const QList<lumora::camera::PatternCamera>& patterns) {
    bool haveDefault = std::any_of(inputs.cbegin(), inputs.cend(), [](const CameraInput& in) { return in.isDefault; });
    for (const lumora::camera::PatternCamera& pattern : patterns) {
        inputs.append({pattern.id, pattern.description, !haveDefault, {}});
        haveDefault = true;
    }
    return inputs;
}

} // namespace

CameraSources CameraSources::system() {
    // Read once, so that a refused value is logged once and the list stays the same.
    const QList<lumora::camera::PatternCamera> patterns = lumora::camera::patternCamerasFromEnvironment();
    return {[patterns] { return withPatternCameras(qtVideoInputs(), patterns); },
            [] { return utils::getSensorCameras(); }, [](const QString& id) { return utils::getUsbFriendlyName(id); },
            [](int intervalMs, std::function<void()> timeout) -> std::unique_ptr<DebounceTimer> {
                return std::make_unique<QtDebounceTimer>(intervalMs, std::move(timeout));
            }};
}

CameraManager::CameraManager(CameraSources sources) : sources(std::move(sources)) {
    connect(&mediaDevices, &QMediaDevices::videoInputsChanged, this, &CameraManager::handleCameraListAsync);
}

CameraManager::~CameraManager() {
    // The worker thread dropped the timer as it ended; the lock makes that visible here.
    QMutexLocker lock(&mutex);
    timer.reset();
}

QVariantList CameraManager::currentCameraList() const {
    QMutexLocker lock(&mutex);
    return cameraList;
}

bool CameraManager::isInitialized() const {
    QMutexLocker lock(&mutex);
    return initialized;
}

QCameraDevice CameraManager::findCameraDevice(const QString& id) {
    QMutexLocker lock(&mutex);
    return deviceMap[id];
}

void CameraManager::handleCameraListAsync() {
    if (timer) {
        timer->start();
        return;
    }
    timer = sources.timer(kDebounceMs, [this] { updateCameraList(); });
    updateCameraList();
}

void CameraManager::releaseTimer() {
    QMutexLocker lock(&mutex);
    timer.reset();
}

bool CameraManager::updateCameraList() {
    QMutexLocker lock(&mutex);
    cameraList.clear();
    deviceMap.clear();

    PLOGD << "start to get camera list";
    const QList<CameraInput> inputs = sources.videoInputs ? sources.videoInputs() : QList<CameraInput>{};
    PLOGD << "get all camera: " << inputs.size();
    PLOGD << "start to get ir camera";
    const QStringList sensors = sources.sensorCameras ? sources.sensorCameras() : QStringList{};
    PLOGD << "end to get ir camera count " << sensors.size();

    for (const CameraInput& input : inputs) {
        if (sensors.contains(input.id, Qt::CaseSensitive)) {
            continue;
        }
        deviceMap.insert(input.id, input.device);
        QString description = input.description;
        if (description == QStringLiteral("AvStream Media Device") && utils::isUsbDevicePath(input.id) &&
            sources.usbFriendlyName) {
            const QString friendly = sources.usbFriendlyName(input.id);
            if (!friendly.isEmpty()) {
                description = friendly;
            }
        }
        cameraList.append(QVariantMap{{QStringLiteral("id"), input.id},
                                      {QStringLiteral("description"), description},
                                      {QStringLiteral("type"), 1},
                                      {QStringLiteral("isDefault"), input.isDefault}});
    }
    PLOGD << "end to get camera list, count: " << cameraList.size();
    emit cameraListChanged(cameraList);
    initialized = true;
    const bool empty = cameraList.isEmpty();
    lock.unlock();

    if (empty) {
        PLOGW << "No available cameras";
        handleCameraListAsync();
    }
    return true;
}
