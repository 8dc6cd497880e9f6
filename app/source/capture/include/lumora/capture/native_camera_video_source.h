// The camera source over Qt Multimedia: picks the camera format that fits the request and
// captures on its own thread. Cameras of the whole process start and stop one at a time.
#pragma once

#include "lumora/capture/format_choice.h"
#include "lumora/capture/video_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A camera as the source sees it: its formats as plain values beside Qt's own.
struct CaptureDevice {
    QString id;
    QString description;
    std::vector<FormatCandidate> formats;
    QCameraDevice device;
    QList<QCameraFormat> qtFormats; // parallel to `formats` when the device is real

    static CaptureDevice fromQt(const QCameraDevice& device);
};

class NativeCameraVideoSource;

// The camera, session and sink of one run, made on the capture thread.
class CameraSession {
public:
    virtual ~CameraSession() = default;
    virtual void start() = 0; // may throw
    virtual void stop() = 0;  // may throw
};

class NativeCameraVideoSource : public VideoSource {
    Q_OBJECT

public:
    using DeviceLookup = std::function<std::optional<CaptureDevice>(const QString& id)>;
    using SessionFactory = std::function<std::unique_ptr<CameraSession>(const CaptureDevice& device, int format,
                                                                        NativeCameraVideoSource& source)>;
    using Sleep = std::function<void(std::chrono::milliseconds)>;
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    struct Seams {
        DeviceLookup lookup;
        SessionFactory session;
        Sleep sleep;
        Clock nowMs;
    };
    // Qt Multimedia's devices and sessions, real sleeps and the wall clock. The camera
    // items put the application's camera list in place of the device lookup.
    static Seams systemSeams();

    explicit NativeCameraVideoSource(Seams seams = systemSeams(), QObject* parent = nullptr);
    ~NativeCameraVideoSource() override;

    bool open(CameraConfigFields config) override;
    void release() override;

signals:
    void checkStart(int ms);
    void cameraRestart();

public slots:
    void newFrame(const QVideoFrame& frame);
    void activeChanged(bool active);
    void errorOccurred(QCamera::Error error, const QString& message);
    void timerFired();

protected:
    void run() override;

private:
    std::optional<int> findFormat(const CaptureDevice& device, const CameraConfigFields& config);
    void checkCameraAvailable();

    CaptureDevice device;
    int format = -1;
    std::atomic<bool> started{false};
    std::atomic<int> dropped{0};
    std::atomic<qint64> lastFrameMs{0};
    std::atomic<bool> error{false};
    std::atomic<bool> unsupportedLogged{false};
    Seams seams;
};
