/*
 * Wires a Qt camera into a capture session whose video sink feeds a NativeCameraVideoSource.
 * Construction connects everything without starting the camera; start() then activates it, and
 * stop() ends the session's use for good because it destroys the camera.
 */
#include "qt_camera_session.h"

#include <QMediaCaptureSession>
#include <QVideoSink>

#include <plog/Log.h>

namespace {

class QtCameraSession final : public CameraSession {
public:
    QtCameraSession(const CaptureDevice& device, int format, NativeCameraVideoSource& source)
        : camera_(std::make_unique<QCamera>(device.device)) {
        QObject::connect(camera_.get(), &QCamera::activeChanged, &source, &NativeCameraVideoSource::activeChanged);
        QObject::connect(camera_.get(), &QCamera::errorOccurred, &source, &NativeCameraVideoSource::errorOccurred);
        camera_->setFocusMode(QCamera::FocusModeAuto);
        // An index outside the device's Qt formats, such as -1, is tolerated: the camera then
        // keeps the format Qt gives it.
        if (format >= 0 && format < device.qtFormats.size()) {
            const QCameraFormat& chosen = device.qtFormats[format];
            camera_->setCameraFormat(chosen);
            PLOGI << "set camera: " << device.description.toStdString() << " format:" << chosen.minFrameRate() << " - "
                  << chosen.maxFrameRate() << " " << chosen.resolution().width() << "*" << chosen.resolution().height()
                  << " pixel format:" << static_cast<int>(chosen.pixelFormat());
        }
        session_.setCamera(camera_.get());
        session_.setVideoSink(&sink_);
        // Direct, so newFrame runs on the thread that emits the frame and finishes before the
        // emission returns; it must not assume the source's own thread.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &source, &NativeCameraVideoSource::newFrame,
                         Qt::DirectConnection);
    }

    ~QtCameraSession() override { session_.setCamera(nullptr); }

    void start() override { camera_->start(); }

    // The session lets go of the camera before it is deleted. camera_ is null afterwards, so
    // start() must not follow.
    void stop() override {
        camera_->stop();
        session_.setCamera(nullptr);
        camera_.reset();
    }

private:
    // Members are destroyed in reverse order, camera, session, sink, so the session never outlives
    // the sink it was given.
    QVideoSink sink_;
    QMediaCaptureSession session_;
    std::unique_ptr<QCamera> camera_;
};

} // namespace

std::unique_ptr<CameraSession> makeQtCameraSession(const CaptureDevice& device, int format,
                                                   NativeCameraVideoSource& source) {
    return std::make_unique<QtCameraSession>(device, format, source);
}
