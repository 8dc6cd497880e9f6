#include "lumora/cameras/video_source_manager.h"

#include <plog/Log.h>

VideoSourceManager::VideoSourceManager(CameraSources sources) : manager(std::move(sources)) {
    thread.setObjectName(QString::fromLatin1(kThreadName));
    manager.moveToThread(&thread);
    connect(&thread, &QThread::finished, &manager, &CameraManager::releaseTimer, Qt::DirectConnection);
    thread.start(QThread::InheritPriority);
    connect(this, &VideoSourceManager::cameraListUpdate, &manager, &CameraManager::handleCameraListAsync);
    connect(&manager, &CameraManager::cameraListChanged, this, &VideoSourceManager::cameraListChanged);
}

VideoSourceManager::~VideoSourceManager() {
    thread.quit();
    thread.wait();
    // The application-wide instance ends with the process: its thread's data is freed
    // only once the system thread is gone, so the manager waits for that too.
    threadEnd.wait(std::chrono::seconds(2));
}

QVariantList VideoSourceManager::getCameraList() {
    return manager.currentCameraList();
}

bool VideoSourceManager::getCameraListBySignal() {
    if (!manager.isInitialized()) {
        PLOGE << "camera init async not complete";
        return false;
    }
    emit cameraListChanged(manager.currentCameraList());
    return true;
}

bool VideoSourceManager::updateCameraListAsync() {
    emit cameraListUpdate();
    return true;
}

QCameraDevice VideoSourceManager::findCameraDevice(QString id) {
    return manager.findCameraDevice(id);
}
