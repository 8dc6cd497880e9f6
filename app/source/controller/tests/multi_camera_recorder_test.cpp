#include "multi_camera_fixture.h"

#include "lumora/cameras/testing/log_capture.h"
#include "lumora/items/testing/process_until.h"
#include "lumora/recorder/time_counter.h"
#include "still_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::controller::test::catchUp;
using lumora::controller::test::MultiCameraFixture;
using lumora::items::test::processUntil;
using lumora::recorder::VideoRecorder;

// Every file of this process stops growing, as on a full disk, while the object lives.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored, the signal leaves the write failing with EFBIG.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

class MultiCameraRecorderTest : public MultiCameraFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        LogCapture::instance().clear();
        externalClock = true;
        controller.setCanvasResolution(QSize(320, 180));
        controller.addCamera(&camera, QRectF(0, 0, 320, 180), 0);
    }
    void TearDown() override { controller.removeCamera(&camera); }

    // One canvas frame down to the recorder, then `ticks` of 10 ms recorded time.
    void record(int ticks) {
        catchUp(controller.videoOutput());
        catchUp(controller.videoComposite());
        camera.deliver(lumora::controller::test::i420Frame(lumora::controller::test::quarterPicture(320, 180)));
        catchUp(controller.videoComposite());
        catchUp(controller.videoOutput());
        catchUp(controller.videoOutput());
        // Ticks before the clock thread has started the counter do not count, so tick
        // until the recorded time has moved on by all of them.
        VideoRecorder* recorder = controller.recordingRecorder();
        const int64_t target = recorder->elapsedMilliseconds() + 10 * ticks;
        ASSERT_TRUE(processUntil([&] {
            recorder->timeCounter()->tick();
            return recorder->elapsedMilliseconds() >= target;
        }));
    }

    QUrl target(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }

    QTemporaryDir dir;
    MultiCamera controller{seams(true)};
    lumora::controller::test::TestCamera camera;
};

TEST_F(MultiCameraRecorderTest, ARecordingNeverStartsOverAFileOrLinkAlreadyThere) {
    QFile existing(dir.filePath("existing.mp4"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("older");
    existing.close();
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.mp4"), dir.filePath("planted.mp4")));

    EXPECT_FALSE(controller.startRecording(target("existing.mp4")));
    EXPECT_FALSE(controller.startRecording(target("planted.mp4")));
    EXPECT_EQ(controller.recordingRecorder(), nullptr);
    EXPECT_EQ(QFileInfo(existing.fileName()).size(), 5);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere.mp4")));
}

TEST_F(MultiCameraRecorderTest, ASecondRecordingRetiresTheFirstOnItsOwnThread) {
    QSignalSpy started(&controller, &MultiCamera::recorderStarted);
    QSignalSpy stopped(&controller, &MultiCamera::recorderStopped);
    ASSERT_TRUE(controller.startRecording(target("first.mp4")));
    ASSERT_TRUE(started.wait(20000));
    QPointer<VideoRecorder> first = controller.recordingRecorder();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->thread(), controller.recordingThread());
    std::atomic<QThread*> deletedOn{nullptr};
    QObject::connect(
        first, &QObject::destroyed, first, [&deletedOn] { deletedOn = QThread::currentThread(); },
        Qt::DirectConnection);

    ASSERT_TRUE(controller.startRecording(target("second.mp4")));
    EXPECT_NE(controller.recordingRecorder(), first.data());
    ASSERT_TRUE(processUntil([&] { return deletedOn.load() != nullptr; }));
    EXPECT_EQ(deletedOn.load(), controller.recordingThread());
    // The first recording was ended and kept where it was written.
    EXPECT_TRUE(QFile::exists(dir.filePath("first.mp4")));
    ASSERT_TRUE(processUntil([&] { return started.count() == 2; }));
    EXPECT_EQ(stopped.count(), 0);

    record(30);
    controller.stopRecording(QUrl(), true);
    ASSERT_TRUE(stopped.wait(20000));
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(controller.recordingRecorder(), nullptr);

    QProcess probe;
    probe.start("ffprobe",
                {"-v", "error", "-count_frames", "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                 "-of", "csv=p=0", dir.filePath("second.mp4")});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QStringList stream = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(',');
    ASSERT_EQ(stream.size(), 4) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(stream.mid(0, 3), (QStringList{"h264", "320", "180"}));
    EXPECT_GE(stream[3].toInt(), 1);
}

TEST_F(MultiCameraRecorderTest, ARecordingKeepsTheCamerasRunningBehindAHiddenWindowUntilItEnds) {
    QSignalSpy started(&controller, &MultiCamera::recorderStarted);
    QSignalSpy cameraStops(&controller, &MultiCamera::stopAllCamera);
    ASSERT_TRUE(controller.startRecording(target("hidden.mp4")));
    ASSERT_TRUE(started.wait(20000));
    catchUp(controller.videoOutput());
    ASSERT_TRUE(controller.videoOutput()->isRunning());

    controller.setMultiCameraState(false);
    EXPECT_EQ(controller.multiCameraState(), 2);
    EXPECT_EQ(cameraStops.count(), 0);

    QSignalSpy stopped(&controller, &MultiCamera::recorderStopped);
    controller.stopRecording(QUrl(), true);
    ASSERT_TRUE(stopped.wait(20000));
    ASSERT_TRUE(processUntil([&] { return controller.multiCameraState() == 4; }));
    EXPECT_EQ(cameraStops.count(), 1);
}

// The recording ends on its own behind a hidden window: its output goes off with it, so
// the cameras, kept only for it, stop.
TEST_F(MultiCameraRecorderTest, ARecordingThatCannotBeWrittenOnReportsWhyAndIsReleased) {
    // The recorder's own timer keeps the recording going while the test only waits.
    externalClock = false;
    QSignalSpy started(&controller, &MultiCamera::recorderStarted);
    QSignalSpy failed(&controller, &MultiCamera::recorderFailed);
    QSignalSpy stopped(&controller, &MultiCamera::recorderStopped);
    QSignalSpy cameraStops(&controller, &MultiCamera::stopAllCamera);
    ASSERT_TRUE(controller.startRecording(target("full.mp4")));
    ASSERT_TRUE(started.wait(20000));
    catchUp(controller.videoOutput());
    controller.setMultiCameraState(false);
    ASSERT_EQ(controller.multiCameraState(), 2);
    {
        const FileSizeLimit fullDisk;
        // One canvas picture, which the recording repeats until its first fragment
        // meets the limit.
        catchUp(controller.videoOutput());
        catchUp(controller.videoComposite());
        camera.deliver(lumora::controller::test::i420Frame(lumora::controller::test::quarterPicture(320, 180)));
        catchUp(controller.videoComposite());
        catchUp(controller.videoOutput());
        catchUp(controller.videoOutput());
        EXPECT_TRUE(processUntil([&] { return stopped.count() == 1; }, 120000));
    }
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().at(0).toString(), "File too large");
    // Its first fragment never reached the file: nothing was recorded, and nothing is left.
    EXPECT_EQ(failed.first().at(1).toLongLong(), 0);
    EXPECT_EQ(failed.first().at(2).toString(), "");
    EXPECT_EQ(controller.recordingRecorder(), nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath("full.mp4")));
    catchUp(controller.videoOutput());
    EXPECT_FALSE(controller.videoOutput()->isRunning());
    EXPECT_EQ(controller.multiCameraState(), 4);
    EXPECT_EQ(cameraStops.count(), 1);
}

// A file the recorder cannot write (no container is known by its name) was made for the
// recording alone: the failed start takes it away again.
TEST_F(MultiCameraRecorderTest, ARecordingThatCannotStartLeavesNoFile) {
    QSignalSpy failed(&controller, &MultiCamera::recorderStartFailed);
    ASSERT_TRUE(controller.startRecording(target("clip.unknown-container")));
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_TRUE(processUntil([&] { return !QFile::exists(dir.filePath("clip.unknown-container")); }));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(MultiCameraRecorderTest, AnUnusableTargetCreatesNoRecorder) {
    EXPECT_FALSE(controller.startRecording(QUrl::fromLocalFile("/proc")));
    EXPECT_FALSE(controller.startRecording(QUrl()));
    EXPECT_EQ(controller.recordingRecorder(), nullptr);
    QSignalSpy paused(&controller, &MultiCamera::pauseRecorderInOtherThread);
    controller.pauseRecording();
    controller.resumeRecording();
    EXPECT_EQ(paused.count(), 0);
}

TEST_F(MultiCameraRecorderTest, AStreamThatCannotConnectFailsWithoutShowingItsKey) {
    QSignalSpy failed(&controller, &MultiCamera::liveStreamStartFailed);
    QSignalSpy cameraStops(&controller, &MultiCamera::stopAllCamera);
    ASSERT_TRUE(controller.startLiveStream(QSize(1920, 1080), "rtmp://127.0.0.1:1/live/secret-stream-key"));
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_EQ(controller.liveStreamRecorder()->url(), "rtmp://127.0.0.1:1/live/secret-stream-key");
    EXPECT_FALSE(LogCapture::instance().contains("secret-stream-key"));
    // Nothing streams, so hiding the window stops the cameras.
    catchUp(controller.videoOutput());
    EXPECT_FALSE(controller.videoOutput()->isRunning());
    controller.setMultiCameraState(false);
    EXPECT_EQ(controller.multiCameraState(), 4);
    EXPECT_EQ(cameraStops.count(), 1);
    // The failed recorder stays until the next start.
    QPointer<VideoRecorder> first = controller.liveStreamRecorder();
    ASSERT_TRUE(controller.startLiveStream(QSize(), "rtmp://127.0.0.1:1/live/other"));
    ASSERT_TRUE(processUntil([&] { return first.isNull(); }));
}

} // namespace

// The program ending while recording (a termination signal that could not wait for the
// orderly stop): the file is finished, not cut off without its index.
TEST_F(MultiCameraRecorderTest, AShutdownDuringARecordingLeavesAPlayableFile) {
    QSignalSpy started(&controller, &MultiCamera::recorderStarted);
    ASSERT_TRUE(controller.startRecording(target("interrupted.mp4")));
    ASSERT_TRUE(started.wait(20000));
    record(30);

    controller.shutdown();

    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=codec_name,nb_read_frames", "-of",
                            "csv=p=0", dir.filePath("interrupted.mp4")});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QStringList stream = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(',');
    ASSERT_EQ(stream.size(), 2) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(stream[0], "h264");
    EXPECT_GE(stream[1].toInt(), 1);
}
