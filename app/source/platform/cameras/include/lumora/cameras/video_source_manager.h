// The camera list as the user interface sees it: one application-wide object whose
// manager builds the list on a worker thread of its own.
#pragma once

#include "lumora/base/single_instance.h"
#include "lumora/base/system_thread_end.h"
#include "lumora/cameras/camera_manager.h"

#include <QThread>

class VideoSourceManager : public QObject, public utils::SingleInstance<VideoSourceManager> {
    Q_OBJECT

public:
    // The worker's name in the system's thread list.
    static constexpr const char* kThreadName = "CameraList";

    explicit VideoSourceManager(CameraSources sources = CameraSources::system());
    ~VideoSourceManager() override;

    Q_INVOKABLE QVariantList getCameraList();
    Q_INVOKABLE bool getCameraListBySignal();
    Q_INVOKABLE bool updateCameraListAsync();

    QCameraDevice findCameraDevice(QString id);

signals:
    void cameraListUpdate();
    void cameraListChanged(QVariantList cameralist);

private:
    CameraManager manager;
    QThread thread;
    utils::SystemThreadEnd threadEnd{thread};
};
