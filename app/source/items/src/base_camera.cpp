/*
 * Holds what cameras share: the set of preview sinks, the frames kept for the be-right-back mode
 * and a one-time notice of destruction. Frames go to showOnSinks(), which hands them to each
 * registered sink. sinkMutex covers the sinks and the kept frames, so adding, blanking and showing
 * cannot interleave.
 */
#include "lumora/items/base_camera.h"

#include "lumora/items/address_text.h"
#include "lumora/items/brb_mode.h"

#include <QDebug>
#include <QVideoSink>

#include <plog/Log.h>

using lumora::items::addressText;

BaseCamera::BaseCamera(QQuickItem* parent) : QQuickItem(parent) {
    qDebug() << "BaseCamera create";
}

BaseCamera::~BaseCamera() {
    retire();
    qDebug() << "BaseCamera delete";
}

// Emits retiring at most once, so a derived destructor can call it early and the base destructor
// can repeat it harmlessly.
void BaseCamera::retire() {
    if (retired) {
        return;
    }
    retired = true;
    emit retiring(this);
}

void BaseCamera::setCameraShow(bool show) {
    // A null lock means config has no lock to take, and the write is made directly.
    std::mutex* lock = configLock();
    if (lock == nullptr) {
        config.show = show;
        return;
    }
    std::lock_guard guard(*lock);
    config.show = show;
}

void BaseCamera::addVideoSink(QVideoSink* videoSink) {
    if (videoSink == nullptr) {
        PLOGE << "add new video sink error: videoSink invaild";
        return;
    }
    std::lock_guard lock(sinkMutex);
    PLOGI << "add new video sink " << addressText(videoSink) << " to AICamera " << addressText(this) << " with device "
          << config.deviceId.toStdString();
    videoSinks.insert(videoSink);
    // In this mode a sink that joins late gets the kept frame at once instead of waiting for a new
    // one.
    if (lumora::items::brbModeOn() && lastPreviewFrame.isValid()) {
        videoSink->setVideoFrame(lastPreviewFrame);
    }
    PLOGI << "add new video sink success";
}

void BaseCamera::removeVideoSink(QVideoSink* videoSink) {
    if (videoSink == nullptr) {
        PLOGE << "remove video sink error: videoSink invaild";
        return;
    }
    std::lock_guard lock(sinkMutex);
    PLOGI << "remove video sink " << addressText(videoSink) << " from AICamera " << addressText(this) << " with device "
          << config.deviceId.toStdString();
    // Blanked before removal and under the lock, so showOnSinks() cannot put a picture back on a
    // sink that has just been cleared.
    videoSink->setVideoFrame(QVideoFrame());
    videoSinks.remove(videoSink);
}

void BaseCamera::clearVideoSink() {
    std::lock_guard lock(sinkMutex);
    for (QVideoSink* sink : std::as_const(videoSinks)) {
        sink->setVideoFrame(QVideoFrame());
    }
    videoSinks.clear();
    PLOGI << "======clearVideoSink";
}

void BaseCamera::keepLastFrame(const QVideoFrame& frame) {
    if (!lumora::items::brbModeOn()) {
        return;
    }
    std::lock_guard lock(sinkMutex);
    lastPreviewFrame = frame;
}

void BaseCamera::keepLastImage(const cv::Mat& image) {
    if (!lumora::items::brbModeOn()) {
        return;
    }
    std::lock_guard lock(sinkMutex);
    // Assigning a cv::Mat shares its pixels by reference count; they are not copied.
    lastImage = image;
}

void BaseCamera::showOnSinks(const QVideoFrame& frame) {
    std::lock_guard lock(sinkMutex);
    for (QVideoSink* sink : std::as_const(videoSinks)) {
        sink->setVideoFrame(frame);
    }
}
