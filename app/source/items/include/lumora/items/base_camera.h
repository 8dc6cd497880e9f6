// The QML item every camera item derives from: the video sinks that show it, the
// last frame kept for the be-right-back mode, its configuration record and the
// signals through which its frames leave.
#pragma once

#include "lumora/pipeline/camera_config.h"
#include "lumora/pipeline/frame_data.h"

#include <QQuickItem>
#include <QSet>
#include <QSize>
#include <QVideoFrame>

#include <opencv2/core/mat.hpp>

#include <mutex>

class QVideoSink;

class BaseCamera : public QQuickItem {
    Q_OBJECT
public:
    explicit BaseCamera(QQuickItem* parent = nullptr);
    ~BaseCamera() override;

    virtual QSize size() const { return QSize(); }
    virtual void setSize(QSize size) { Q_UNUSED(size) }
    virtual bool isWorking() { return false; }

    Q_INVOKABLE void setCameraShow(bool show);
    Q_INVOKABLE void addVideoSink(QVideoSink* videoSink);
    Q_INVOKABLE void removeVideoSink(QVideoSink* videoSink);
    Q_INVOKABLE void clearVideoSink();

    CameraConfig& cameraConfig() { return config; }

signals:
    void videoFrameReady(QVideoFrame videoFrame);
    void cvMatReady(FrameData matFrame, BaseCamera* camera);
    void cameraAvailable();
    // Sent once, directly, as the item starts to go: whoever calls into it from another
    // thread (the canvas, the automatic camera) lets go of it before its parts go.
    void retiring(BaseCamera* camera);

protected:
    // The first thing every derived destructor does; later calls do nothing.
    void retire();
    // The lock under which the configuration record is read by another thread, if any.
    virtual std::mutex* configLock() { return nullptr; }

    // Frame delivery from the processing or timer thread: keeps the frame for the
    // be-right-back mode while that mode is on and shows it on every sink.
    void keepLastFrame(const QVideoFrame& frame);
    void keepLastImage(const cv::Mat& image);
    void showOnSinks(const QVideoFrame& frame);

    QVideoFrame lastPreviewFrame;
    cv::Mat lastImage;
    QSet<QVideoSink*> videoSinks;
    std::mutex sinkMutex;
    CameraConfig config;

private:
    bool retired = false;
};
