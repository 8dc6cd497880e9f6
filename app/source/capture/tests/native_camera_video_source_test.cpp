/*
 * Drives NativeCameraVideoSource through open, capture, error, reopen and release without a real
 * camera. The fixture's seams replace device lookup, session creation, sleeping and the clock, and
 * the capture thread leaves its trace in a log shared under a mutex. Tests wait for relayed thread
 * signals, call newFrame, errorOccurred and timerFired themselves, and compare the log after
 * release(). A source must end before the fixture whose members its seams use.
 */
#include "lumora/capture/native_camera_video_source.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/cameras/testing/thread_exit.h"
#include "lumora/cameras/video_source_manager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace {

using lumora::cameras::test::LogCapture;

// Passed through cameraConfigFields to open(), which also writes back: a successful open leaves
// the chosen size in openedSize and a rate in cameraFps, so tests read both from here.
struct Config {
    QString deviceId = QStringLiteral("cam-a");
    QString deviceName;
    QSize size{1280, 720};
    QSize openedSize;
    bool ratioNormal = true;
    bool transformsNeeded = true;
    int runtimeFps = 30;
    int targetFps = 30;
    int cameraFps = 30;
    bool show = true;
};

// Adds up over all runs of a test. Each created entry pairs a device id with the chosen format
// index, and sleeps holds milliseconds in the order they were asked for.
struct SessionRecord {
    std::vector<std::pair<QString, int>> created;
    std::vector<long> sleeps;
    int starts = 0;
    int stops = 0;
};

// Written by the capture threads of one source one after another. What orders them
// (and the test's reads after a release) is Qt's own lock in QThread::wait, which the
// race checker does not see, so every access takes this mutex too.
struct SessionLog {
    std::mutex mutex;
    SessionRecord record;
    bool throwOnStart = false;

    // Returns a copy, so the checks that follow need no lock.
    SessionRecord read() {
        std::lock_guard lock(mutex);
        return record;
    }
};

// Every run gets a new session, but all of them write to the same log, which is why counts survive
// a reopen.
class FakeSession final : public CameraSession {
public:
    explicit FakeSession(SessionLog& log) : log_(log) {}
    void start() override {
        std::lock_guard lock(log_.mutex);
        // Thrown before the counter moves, so a failed start is not counted in starts.
        if (log_.throwOnStart) {
            throw std::runtime_error("device busy");
        }
        ++log_.record.starts;
    }
    void stop() override {
        std::lock_guard lock(log_.mutex);
        ++log_.record.stops;
    }

private:
    SessionLog& log_;
};

// Signals of the capture thread, re-emitted on the test thread so that spies are read and
// written by one thread only.
class Relay : public QObject {
    Q_OBJECT

public:
    // Queued delivery needs the test thread's event loop, which runs inside QSignalSpy::wait. A
    // signal emitted before the test starts waiting therefore stays in the queue and is not
    // missed.
    explicit Relay(NativeCameraVideoSource& source) {
        connect(&source, &VideoSource::cameraOpened, this, &Relay::opened, Qt::QueuedConnection);
        connect(&source, &QThread::finished, this, &Relay::finished, Qt::QueuedConnection);
    }

signals:
    void opened();
    void finished();
};

CaptureDevice camera(const QString& id, std::vector<FormatCandidate> formats) {
    return {id, QStringLiteral("Camera ") + id, std::move(formats), {}, {}};
}

// The lowest rate is half the highest: nv12(1280, 720, 30) ranges from 15 to 30. The two differ so
// that a test can tell which one was reported.
FormatCandidate nv12(int w, int h, float fps) {
    return {w, h, QVideoFrameFormat::Format_NV12, fps / 2, fps};
}

QVideoFrame frame(QVideoFrameFormat::PixelFormat pixel) {
    return QVideoFrame(QVideoFrameFormat(QSize(16, 16), pixel));
}

class CaptureSource : public ::testing::Test {
protected:
    void TearDown() override {
        // The last capture thread's writes reach this thread through the mutex too,
        // before the record goes away.
        log.read();
        // The released capture threads must have left the system before the process ends.
        EXPECT_TRUE(lumora::cameras::test::threadsNamedGone(lumora::cameras::test::kCaptureThreadName));
    }

    // The lambdas capture the fixture and partly run on the capture thread, hence the lock around
    // each write to the log. The sleep only records its length, so the waits of a run cost no
    // time.
    NativeCameraVideoSource::Seams seams() {
        return {[this](const QString& id) -> std::optional<CaptureDevice> {
                    for (const CaptureDevice& d : devices) {
                        if (d.id == id) {
                            return d;
                        }
                    }
                    return std::nullopt;
                },
                [this](const CaptureDevice& d, int format, NativeCameraVideoSource&) {
                    std::lock_guard lock(log.mutex);
                    log.record.created.emplace_back(d.id, format);
                    return std::make_unique<FakeSession>(log);
                },
                [this](std::chrono::milliseconds ms) {
                    std::lock_guard lock(log.mutex);
                    log.record.sleeps.push_back(ms.count());
                },
                [this] { return now; }};
    }

    // The order matters to the expected indices: on cam-a, 1920x1080 is format 0 and 1280x720 is
    // format 1. The last camera exists but offers no accepted pixel format.
    std::vector<CaptureDevice> devices{
        camera(QStringLiteral("cam-a"), {nv12(1920, 1080, 30), nv12(1280, 720, 30)}),
        camera(QStringLiteral("cam-b"), {nv12(640, 360, 30)}),
        camera(QStringLiteral("cam-mjpg"), {{1280, 720, QVideoFrameFormat::Format_Jpeg, 30, 30}}),
    };
    SessionLog log;
    // Milliseconds, moved by hand so that timeouts can be tested to the exact tick.
    qint64 now = 1'000'000;
    Config config;
};

// The two failures are reported differently: an unknown id is only logged, while a camera that is
// found but has no usable format also emits cameraErrorOccurred. Neither starts the thread or
// touches openedSize.
TEST_F(CaptureSource, UnknownDeviceOrNoAcceptedFormatFailsToOpen) {
    NativeCameraVideoSource source(seams());
    QSignalSpy errors(&source, &VideoSource::cameraErrorOccurred);
    LogCapture::instance().clear();

    config.deviceId = QStringLiteral("cam-x");
    EXPECT_FALSE(source.open(cameraConfigFields(config)));
    EXPECT_TRUE(LogCapture::instance().contains("camera not found: cam-x"));
    EXPECT_EQ(errors.count(), 0);

    config.deviceId = QStringLiteral("cam-mjpg");
    EXPECT_FALSE(source.open(cameraConfigFields(config)));
    EXPECT_TRUE(LogCapture::instance().contains("Can't open the camera: Camera cam-mjpg"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(source.isRunning());
    EXPECT_FALSE(config.openedSize.isValid());
}

TEST_F(CaptureSource, NoCameraOnTheMachineIsNoDevice) {
    VideoSourceManager list;
    NativeCameraVideoSource::Seams system = NativeCameraVideoSource::systemSeams();
    system.lookup = [&list](const QString& id) -> std::optional<CaptureDevice> {
        const QCameraDevice device = list.findCameraDevice(id);
        return device.isNull() ? std::nullopt : std::optional(CaptureDevice::fromQt(device));
    };
    NativeCameraVideoSource source(system);
    config.deviceId = QStringLiteral("/dev/video0");
    EXPECT_FALSE(source.open(cameraConfigFields(config)));
    // Releasing a source that never ran must return as well.
    source.release();
}

TEST_F(CaptureSource, ReopensOnlyWhenTheFormatOrTheCameraChanges) {
    NativeCameraVideoSource source(seams());
    Relay relay(source);
    QSignalSpy opened(&relay, &Relay::opened);

    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));
    EXPECT_EQ(config.openedSize, QSize(1280, 720));
    EXPECT_EQ(config.cameraFps, 15) << "the lowest rate of the format, truncated";

    LogCapture::instance().clear();
    // Same camera and same format: open() succeeds without a new session, so there is no opened
    // signal to wait for here.
    EXPECT_TRUE(source.open(cameraConfigFields(config)));
    EXPECT_TRUE(LogCapture::instance().contains("The newly found format matches the one being opened"));

    config.size = QSize(1920, 1080);
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));
    EXPECT_EQ(config.openedSize, QSize(1920, 1080));

    // Another camera while one runs: the capture moves to it.
    config.deviceId = QStringLiteral("cam-b");
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));
    source.release();
    EXPECT_FALSE(source.isRunning());

    // Four opens give three sessions, as the repeated one adds none. The 200 ms sleep appears once
    // for each of the three runs, and the 300 ms one once for each of the two switches between
    // running captures.
    const std::vector<std::pair<QString, int>> expected{{"cam-a", 1}, {"cam-a", 0}, {"cam-b", 0}};
    const SessionRecord record = log.read();
    EXPECT_EQ(record.created, expected);
    EXPECT_EQ(record.starts, 3);
    EXPECT_EQ(record.stops, 3) << "every run deactivated its camera";
    EXPECT_EQ(record.sleeps, (std::vector<long>{200, 300, 200, 300, 200}));
}

// open() still returns true, because the session is started later on the capture thread. Both
// relayed signals come from that thread to one receiver and keep their order, so once finished has
// arrived a cameraOpened sent earlier would have been counted.
TEST_F(CaptureSource, AStartThatThrowsEndsTheRunWithoutCameraOpened) {
    log.throwOnStart = true;
    NativeCameraVideoSource source(seams());
    Relay relay(source);
    QSignalSpy opened(&relay, &Relay::opened);
    QSignalSpy finished(&relay, &Relay::finished);
    LogCapture::instance().clear();
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(LogCapture::instance().contains("start camera error: device busy"));
}

TEST_F(CaptureSource, AfterACameraErrorTheCameraIsLeftAsItIs) {
    NativeCameraVideoSource source(seams());
    Relay relay(source);
    QSignalSpy opened(&relay, &Relay::opened);
    QSignalSpy errors(&source, &VideoSource::cameraErrorOccurred);
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));
    LogCapture::instance().clear();
    // Called directly in place of the camera's signal, so the error is handled before the next
    // line runs.
    source.errorOccurred(QCamera::CameraError, QStringLiteral("lost"));
    EXPECT_EQ(errors.count(), 1);
    source.release();
    // After an error the run ends without calling stop() on the session; an ordinary release would
    // make this 1.
    EXPECT_EQ(log.read().stops, 0);
    EXPECT_TRUE(LogCapture::instance().contains("Camera cam-a camera error"));
    EXPECT_TRUE(LogCapture::instance().contains("cameraName:Camera cam-a camera error occurred :(1)lost"));
}

TEST_F(CaptureSource, FramesAfterTheFirstTenArePassedOnWhenTheirFormatIsAccepted) {
    NativeCameraVideoSource source(seams());
    QSignalSpy frames(&source, &VideoSource::readyReadQt);
    QSignalSpy checks(&source, &NativeCameraVideoSource::checkStart);
    Relay relay(source);
    QSignalSpy opened(&relay, &Relay::opened);
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));

    // The first ten frames are dropped and do not make the source count as opened. The eleventh
    // does, and it also emits checkStart once.
    for (int i = 0; i < 10; ++i) {
        source.newFrame(frame(QVideoFrameFormat::Format_NV12));
    }
    EXPECT_EQ(frames.count(), 0);
    EXPECT_FALSE(source.isOpened());

    source.newFrame(frame(QVideoFrameFormat::Format_NV12));
    EXPECT_EQ(frames.count(), 1);
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks.at(0).at(0).toInt(), 1000);
    EXPECT_TRUE(source.isOpened());

    LogCapture::instance().clear();
    source.newFrame(frame(QVideoFrameFormat::Format_P010));
    source.newFrame(frame(QVideoFrameFormat::Format_P010));
    source.newFrame(QVideoFrame());
    EXPECT_EQ(frames.count(), 1);
    // Three frames were refused, yet there is one record: the second P010 frame is not logged
    // again, and the empty frame is dropped without this message.
    EXPECT_EQ(LogCapture::instance().count("unsupported format:"), 1);
    EXPECT_EQ(checks.count(), 1);

    // A reopen after a release drops nothing more and announces the start again.
    source.release();
    EXPECT_TRUE(source.isOpened()) << "stays set after a release";
    ASSERT_TRUE(source.open(cameraConfigFields(config)));
    ASSERT_TRUE(opened.wait(10000));
    // The count of dropped frames outlives the release, so the first frame of the new run passes
    // at once. The start announcement and the log-once rule begin afresh: checkStart rises to 2,
    // and the next P010 frame is logged again.
    source.newFrame(frame(QVideoFrameFormat::Format_YUYV));
    EXPECT_EQ(frames.count(), 2);
    EXPECT_EQ(checks.count(), 2);
    source.newFrame(frame(QVideoFrameFormat::Format_P010));
    EXPECT_EQ(LogCapture::instance().count("unsupported format:"), 2) << "logged once per run";
}

// No camera is opened here; frames alone put the source in the opened state, and before them the
// timer asks for nothing.
TEST_F(CaptureSource, RestartIsAskedForAfterTwoSecondsWithoutFrames) {
    NativeCameraVideoSource source(seams());
    QSignalSpy restarts(&source, &NativeCameraVideoSource::cameraRestart);
    source.timerFired();
    EXPECT_EQ(restarts.count(), 0) << "never opened";

    // Eleven, because the first ten are dropped and would leave the source unopened.
    for (int i = 0; i < 11; ++i) {
        source.newFrame(frame(QVideoFrameFormat::Format_NV12));
    }
    // The limit is exclusive: exactly 2000 ms after the last frame is still accepted, and 2001 ms
    // asks for a restart.
    now += 2000;
    source.timerFired();
    EXPECT_EQ(restarts.count(), 0);
    now += 1;
    source.timerFired();
    EXPECT_EQ(restarts.count(), 1);
}

} // namespace

#include "native_camera_video_source_test.moc"
