#include "lumora/capture/native_camera_video_source.h"

#include "camera_mutex.h"
#include "qt_camera_session.h"

#include <QDateTime>
#include <QMediaDevices>

#include <plog/Log.h>

#include <exception>
#include <sstream>
#include <thread>

namespace {

constexpr int kDroppedAtStart = 10;
constexpr qint64 kFrameGapMs = 2001;
constexpr int kLoggedRestarts = 5;
constexpr unsigned long kReleaseWaitMs = 5000;

std::atomic<int> restartsLogged{0};

std::string formatText(const FormatCandidate& f) {
    std::ostringstream text;
    text << " format:" << f.minFps << " - " << f.maxFps << " " << f.width << "*" << f.height
         << " pixel format:" << static_cast<int>(f.pixelFormat);
    return text.str();
}

} // namespace

std::mutex& cameraMutex() {
    static std::mutex mutex;
    return mutex;
}

CaptureDevice CaptureDevice::fromQt(const QCameraDevice& device) {
    CaptureDevice capture{QString::fromUtf8(device.id()), device.description(), {}, device, device.videoFormats()};
    for (const QCameraFormat& f : capture.qtFormats) {
        capture.formats.push_back(
            {f.resolution().width(), f.resolution().height(), f.pixelFormat(), f.minFrameRate(), f.maxFrameRate()});
    }
    return capture;
}

NativeCameraVideoSource::Seams NativeCameraVideoSource::systemSeams() {
    return {[](const QString& id) -> std::optional<CaptureDevice> {
                for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
                    if (QString::fromUtf8(device.id()) == id) {
                        return CaptureDevice::fromQt(device);
                    }
                }
                return std::nullopt;
            },
            makeQtCameraSession, [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); },
            [] { return QDateTime::currentMSecsSinceEpoch(); }};
}

NativeCameraVideoSource::NativeCameraVideoSource(Seams seams, QObject* parent)
    : VideoSource(parent), seams(std::move(seams)) {}

NativeCameraVideoSource::~NativeCameraVideoSource() {
    release();
}

std::optional<int> NativeCameraVideoSource::findFormat(const CaptureDevice& camera, const CameraConfigFields& config) {
    PLOGI << "camera format size: " << camera.formats.size();
    for (const FormatCandidate& f : camera.formats) {
        PLOGI << "width*height:" << f.width << "*" << f.height << "; max fps" << f.maxFps
              << "; pix: " << static_cast<int>(f.pixelFormat);
    }
    const std::optional<int> chosen = findTheHeightMatchingCameraFormat(camera.formats, *config.ratioNormal,
                                                                        config.size->height(), *config.runtimeFps);
    if (!chosen) {
        PLOGE << "Can't open the camera: " << camera.description.toStdString();
        emit cameraErrorOccurred();
    }
    return chosen;
}

bool NativeCameraVideoSource::open(CameraConfigFields config) {
    const std::optional<CaptureDevice> camera = seams.lookup ? seams.lookup(*config.deviceId) : std::nullopt;
    if (!camera) {
        PLOGE << "camera not found: " << config.deviceId->toStdString();
        return false;
    }
    const std::optional<int> chosen = findFormat(*camera, config);
    if (!chosen) {
        return false;
    }
    const FormatCandidate& wanted = camera->formats[*chosen];
    if (isRunning()) {
        const bool sameDevice = camera->id == device.id;
        if (sameDevice && format >= 0 && wanted == device.formats[format]) {
            PLOGI << "The newly found format matches the one being opened" << formatText(wanted);
            return true;
        }
        // Another camera must be reopened too, or the old one would keep running.
        PLOGI << (sameDevice ? "The newly found format dismatches the one being opened, reopen camera"
                             : "Another camera was chosen, reopen camera");
        quit();
        wait();
        seams.sleep(std::chrono::milliseconds(300));
    }
    device = *camera;
    format = *chosen;
    *config.openedSize = QSize(wanted.width, wanted.height);
    *config.cameraFps = static_cast<int>(wanted.minFps);
    started = false;
    start(QThread::InheritPriority);
    return true;
}

void NativeCameraVideoSource::release() {
    quit();
    if (!wait(kReleaseWaitMs)) {
        // Ending it by force could leave the process-wide camera mutex held for good.
        PLOGD << "close camera failed";
        wait();
    }
}

void NativeCameraVideoSource::run() {
    unsupportedLogged = false;
    opened = false;
    std::unique_ptr<CameraSession> session = seams.session(device, format, *this);
    error = false;
    try {
        std::lock_guard lock(cameraMutex());
        session->start();
    } catch (const std::exception& e) {
        PLOGF << "start camera error: " << e.what();
        return;
    } catch (...) {
        PLOGF << "start camera unknown error";
        return;
    }
    emit cameraOpened();
    exec();
    PLOGI << std::this_thread::get_id() << ": quit";
    if (error) {
        PLOGE << device.description.toStdString() << " camera error";
        return;
    }
    try {
        std::lock_guard lock(cameraMutex());
        session->stop();
        session.reset();
    } catch (const std::exception& e) {
        PLOGF << "stop camera error: " << e.what();
    } catch (...) {
        PLOGF << "start camera unknown error";
    }
    seams.sleep(std::chrono::milliseconds(200));
}

void NativeCameraVideoSource::newFrame(const QVideoFrame& frame) {
    if (dropped < kDroppedAtStart) {
        ++dropped;
        return;
    }
    if (!started.exchange(true)) {
        emit checkStart(1000);
    }
    opened = true;
    if (frame.isValid()) {
        if (isAcceptedPixelFormat(frame.pixelFormat())) {
            emit readyReadQt(frame);
        } else if (!unsupportedLogged.exchange(true)) {
            PLOGE << "unsupported format:" << static_cast<int>(frame.pixelFormat());
        }
    }
    lastFrameMs = seams.nowMs();
}

void NativeCameraVideoSource::timerFired() {
    checkCameraAvailable();
}

void NativeCameraVideoSource::checkCameraAvailable() {
    if (!opened || seams.nowMs() - lastFrameMs < kFrameGapMs) {
        return;
    }
    if (restartsLogged.fetch_add(1) < kLoggedRestarts) {
        PLOGI << "camera not available, restart.";
    }
    emit cameraRestart();
}

void NativeCameraVideoSource::activeChanged(bool active) {
    PLOGI << "camera active changed: " << (active ? 1 : 0);
}

void NativeCameraVideoSource::errorOccurred(QCamera::Error cameraError, const QString& message) {
    PLOGI << "cameraName:" << device.description.toStdString() << " camera error occurred :("
          << static_cast<int>(cameraError) << ")" << message.toStdString();
    // Qt reports no "device gone" error of its own, so every error is a camera error here.
    emit cameraErrorOccurred();
    error = true;
}
