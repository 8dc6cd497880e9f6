#include "lumora/capture/pattern_camera.h"

#include "lumora/cameras/testing/thread_exit.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using lumora::cameras::test::kCaptureThreadName;
using lumora::cameras::test::threadsNamedGone;
using lumora::capture::kPatternCameraId;
using lumora::capture::patternCameraSeams;

struct Config {
    QString deviceId = kPatternCameraId;
    QSize size{1280, 720};
    QSize openedSize;
    bool ratioNormal = true;
    int runtimeFps = 30;
    int cameraFps = 0;
};

// The frames of the capture thread, collected on the test thread.
class FrameCollector : public QObject {
    Q_OBJECT

public:
    explicit FrameCollector(NativeCameraVideoSource& source) {
        connect(&source, &VideoSource::readyReadQt, this, &FrameCollector::take, Qt::QueuedConnection);
    }
    std::vector<QVideoFrame> frames;

signals:
    void arrived();

private slots:
    void take(QVideoFrame frame) {
        frames.push_back(frame);
        emit arrived();
    }
};

QByteArray lumaOf(QVideoFrame frame) {
    frame.map(QVideoFrame::ReadOnly);
    QByteArray bytes(reinterpret_cast<const char*>(frame.bits(0)), frame.mappedBytes(0));
    frame.unmap();
    return bytes;
}

// Share of horizontally neighbouring luma pairs that differ by more than a quarter
// of the range: none in smooth waves, many along the edges of squares.
double hardEdgeShare(QVideoFrame frame) {
    frame.map(QVideoFrame::ReadOnly);
    const uchar* luma = frame.bits(0);
    qint64 hard = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* row = luma + qsizetype(y) * frame.bytesPerLine(0);
        for (int x = 1; x < frame.width(); ++x)
            hard += std::abs(int(row[x]) - int(row[x - 1])) > 64 ? 1 : 0;
    }
    frame.unmap();
    return double(hard) / double(qint64(frame.width() - 1) * frame.height());
}

TEST(PatternCamera, DeliversAMovingPatternThroughTheCaptureSource) {
    NativeCameraVideoSource source(patternCameraSeams(QSize(320, 180), 200));
    FrameCollector collector(source);
    QSignalSpy arrived(&collector, &FrameCollector::arrived);
    Config config;
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    EXPECT_EQ(config.openedSize, QSize(320, 180)) << "the only format, whatever was asked";
    EXPECT_EQ(config.cameraFps, 200);

    while (collector.frames.size() < 3)
        ASSERT_TRUE(arrived.wait(10000));
    EXPECT_TRUE(source.isOpened());
    EXPECT_EQ(lumora::cameras::test::threadsNamed(kCaptureThreadName), 1) << "the wait below sees the thread";
    const QVideoFrame& first = collector.frames[0];
    EXPECT_EQ(first.size(), QSize(320, 180));
    EXPECT_EQ(first.pixelFormat(), QVideoFrameFormat::Format_NV12);
    EXPECT_NE(lumaOf(collector.frames[0]), lumaOf(collector.frames[2])) << "the pattern moves";
    EXPECT_GT(hardEdgeShare(first), 0.01) << "edges for a blur to soften";

    source.release();
    EXPECT_FALSE(source.isRunning());
    EXPECT_TRUE(threadsNamedGone(kCaptureThreadName));
}

// The first frame of the pattern camera `id` at 320x180.
QByteArray firstLumaOf(const QString& id) {
    NativeCameraVideoSource source(patternCameraSeams(QSize(320, 180), 200, id));
    FrameCollector collector(source);
    QSignalSpy arrived(&collector, &FrameCollector::arrived);
    Config config;
    config.deviceId = id;
    EXPECT_TRUE(source.open(cameraConfigFields(config)));
    while (collector.frames.empty() && arrived.wait(10000)) {
    }
    const QByteArray luma = collector.frames.empty() ? QByteArray() : lumaOf(collector.frames.front());
    source.release();
    EXPECT_TRUE(threadsNamedGone(kCaptureThreadName));
    return luma;
}

TEST(PatternCamera, TwoCamerasShowDifferentPictures) {
    const QByteArray first = firstLumaOf(QStringLiteral("lumora-pattern-camera-1"));
    const QByteArray second = firstLumaOf(QStringLiteral("lumora-pattern-camera-2"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
}

TEST(PatternCamera, OnlyItsOwnIdIsACamera) {
    NativeCameraVideoSource source(patternCameraSeams(QSize(320, 180), 30, QStringLiteral("demo")));
    Config config;
    EXPECT_FALSE(source.open(cameraConfigFields(config)));
    config.deviceId = QStringLiteral("demo");
    EXPECT_TRUE(source.open(cameraConfigFields(config)));
    source.release();
    EXPECT_TRUE(threadsNamedGone(kCaptureThreadName));
}

// Frames fall due on the camera's own clock: a rate that does not divide 1000 still
// delivers its frames per second, where a fixed whole-millisecond interval (1000 / 30
// = 33 ms) would run fast and drift further every second.
TEST(PatternCamera, FramesFallDueAtTheirRate) {
    struct Case {
        qint64 frame;
        int fps;
        qint64 dueMs;
    };
    for (const Case c : {Case{1, 30, 33}, Case{2, 30, 66}, Case{3, 30, 100}, Case{30, 30, 1000},
                         Case{1800, 30, 60000}, Case{1, 60, 16}, Case{60, 60, 1000}, Case{7, 7, 1000},
                         Case{15, 15, 1000}, Case{1, 0, 1000}}) {
        EXPECT_EQ(lumora::capture::patternFrameDueMs(c.frame, c.fps), c.dueMs) << c.frame << " at " << c.fps;
    }
}

// On time or less than a frame late, the next frame follows; a capture thread held up for
// longer drops what it missed and goes on at the frame whose time has just come.
TEST(PatternCamera, AStalledCameraDropsWhatItMissedInsteadOfABurst) {
    struct Case {
        qint64 delivered;
        qint64 elapsedMs;
        int fps;
        qint64 next;
    };
    for (const Case c : {Case{0, 0, 30, 1}, Case{1, 34, 30, 2}, Case{1, 66, 30, 2}, Case{1, 98, 30, 2},
                         Case{1, 99, 30, 3}, Case{1, 1000, 30, 30}, Case{1, 1010, 30, 30}, Case{1, 1033, 30, 31},
                         Case{10, 2000, 30, 60}, Case{5, 100, 0, 6}, Case{5, 6000, 0, 6}}) {
        const qint64 next = lumora::capture::nextPatternFrame(c.delivered, c.elapsedMs, c.fps);
        EXPECT_EQ(next, c.next) << c.delivered << " delivered, " << c.elapsedMs << " ms at " << c.fps;
        // Never a frame already a whole period late, never one delivered before.
        EXPECT_LT(c.elapsedMs - lumora::capture::patternFrameDueMs(next, c.fps),
                  lumora::capture::patternFrameDueMs(1, c.fps));
        EXPECT_GT(next, c.delivered);
    }
}

} // namespace

#include "pattern_camera_test.moc"
