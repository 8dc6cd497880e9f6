#include "lumora/capture/pattern_camera.h"

#include "lumora/pipeline/synthetic_frame_source.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace lumora::capture {

namespace {

class PatternCameraSession final : public CameraSession {
public:
    PatternCameraSession(QSize size, int fps, NativeCameraVideoSource& source, int firstIndex)
        : frames(size), fps(std::max(fps, 1)), index(firstIndex) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, &source] {
            // The picture and the conversion's scratch keep their memory from frame to
            // frame; only the delivered frame is new.
            frames.checkeredPattern(index++, picture);
            // The next frame is set up before this one goes out: a receiver that stops
            // the session meanwhile stops that one too.
            ++delivered;
            scheduleNext();
            source.newFrame(SyntheticFrameSource::toVideoFrame(picture, QVideoFrameFormat::Format_NV12, scratch));
        });
    }

    void start() override {
        clock.start();
        delivered = 0;
        scheduleNext();
    }
    void stop() override { timer.stop(); }

private:
    void scheduleNext() {
        const qint64 now = clock.elapsed();
        delivered = nextPatternFrame(delivered, now, fps) - 1;
        const qint64 wait = patternFrameDueMs(delivered + 1, fps) - now;
        timer.start(static_cast<int>(std::max<qint64>(wait, 0)));
    }

    SyntheticFrameSource frames;
    int fps;
    int index = 0;
    qint64 delivered = 0;
    cv::Mat picture;
    cv::Mat scratch;
    QElapsedTimer clock;
    QTimer timer;
};

} // namespace

qint64 patternFrameDueMs(qint64 frame, int fps) {
    return frame * 1000 / std::max(fps, 1);
}

qint64 nextPatternFrame(qint64 delivered, qint64 elapsedMs, int fps) {
    const qint64 next = delivered + 1;
    const qint64 periodMs = patternFrameDueMs(1, fps);
    if (elapsedMs - patternFrameDueMs(next, fps) < periodMs)
        return next;
    // The first frame that is not yet a whole period late.
    qint64 frame = elapsedMs * std::max(fps, 1) / 1000;
    while (elapsedMs - patternFrameDueMs(frame, fps) >= periodMs)
        ++frame;
    return std::max(frame, next);
}

CaptureDevice patternCameraDevice(QSize size, int fps, const QString& id) {
    const float rate = static_cast<float>(fps);
    return {
        id, kPatternCameraName, {{size.width(), size.height(), QVideoFrameFormat::Format_NV12, rate, rate}}, {}, {}};
}

std::unique_ptr<CameraSession> makePatternCameraSession(QSize size, int fps, NativeCameraVideoSource& source,
                                                        const QString& id) {
    // Each camera starts at its own point of the pattern, so two cameras side by side
    // show different pictures; the same camera starts at the same point every run, and
    // the plain pattern camera at the pattern's first frame.
    const QByteArray name = id.toUtf8();
    const int firstIndex = id == kPatternCameraId ? 0 : static_cast<int>(qChecksum(QByteArrayView(name)) % 1000);
    return std::make_unique<PatternCameraSession>(size, fps, source, firstIndex);
}

NativeCameraVideoSource::Seams patternCameraSeams(QSize size, int fps, const QString& id) {
    return {[size, fps, id](const QString& wanted) -> std::optional<CaptureDevice> {
                if (wanted != id)
                    return std::nullopt;
                return patternCameraDevice(size, fps, id);
            },
            [size, fps, id](const CaptureDevice&, int, NativeCameraVideoSource& source) {
                return makePatternCameraSession(size, fps, source, id);
            },
            [](std::chrono::milliseconds) {}, [] { return QDateTime::currentMSecsSinceEpoch(); }};
}

} // namespace lumora::capture
