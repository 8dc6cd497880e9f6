#include "lumora/capture/pattern_camera.h"

#include "lumora/pipeline/synthetic_frame_source.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimer>

namespace lumora::capture {

namespace {

class PatternCameraSession final : public CameraSession {
public:
    PatternCameraSession(QSize size, int fps, NativeCameraVideoSource& source, int firstIndex)
        : frames(size), index(firstIndex) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1000 / std::max(fps, 1));
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, &source] {
            // The picture and the conversion's scratch keep their memory from frame to
            // frame; only the delivered frame is new.
            frames.checkeredPattern(index++, picture);
            source.newFrame(SyntheticFrameSource::toVideoFrame(picture, QVideoFrameFormat::Format_NV12, scratch));
        });
    }

    void start() override { timer.start(); }
    void stop() override { timer.stop(); }

private:
    SyntheticFrameSource frames;
    int index = 0;
    cv::Mat picture;
    cv::Mat scratch;
    QTimer timer;
};

} // namespace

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
