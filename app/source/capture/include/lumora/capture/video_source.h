// The base of the camera sources: a thread that delivers camera frames by a signal.
#pragma once

#include <QSize>
#include <QString>
#include <QThread>
#include <QVideoFrame>

#include <atomic>

// The fields of a camera item's configuration that a source reads and writes. Built from
// the configuration record with cameraConfigFields, so the source does not depend on it.
struct CameraConfigFields {
    const QString* deviceId = nullptr;
    const QSize* size = nullptr;       // its height is the requested height
    const bool* ratioNormal = nullptr; // 16:9 when true, 4:3 when false
    const int* runtimeFps = nullptr;
    QSize* openedSize = nullptr;
    int* cameraFps = nullptr;
};

template <typename Config> CameraConfigFields cameraConfigFields(Config& config) {
    return {&config.deviceId,   &config.size,       &config.ratioNormal,
            &config.runtimeFps, &config.openedSize, &config.cameraFps};
}

class VideoSource : public QThread {
    Q_OBJECT
    Q_PROPERTY(VideoType currentType READ currentType CONSTANT)

public:
    enum VideoType { Camera = 0 };
    Q_ENUM(VideoType)

    using QThread::QThread;

    virtual bool open(CameraConfigFields config) = 0;
    virtual void release() {}
    virtual VideoType currentType() const { return Camera; }

    bool isOpened() const { return opened.load(); }

signals:
    void cameraOpened();
    void cameraUnplugged();
    void cameraErrorOccurred();
    void readyRead();
    void readyReadQt(QVideoFrame frame);

protected:
    std::atomic<bool> opened{false};
};
