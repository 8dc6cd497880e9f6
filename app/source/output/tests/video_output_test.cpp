/*
 * Tests how the output passes frames to a virtual camera, a recorder and a live stream, and when
 * it reports itself as running. Most tests drive it on the test's own thread: they call it, let
 * the event loop run the queued work, then read what a fake virtual camera wrote into a shared
 * log. A size has to be set before the fake exists, and a reader has to be attached before frames
 * reach it. The last two tests leave that pattern: one uses the default virtual camera and looks
 * for its shared memory, the other runs the output on a separate thread.
 */
#include "lumora/output/video_output.h"

#include "driven_recording.h"
#include "i420_frames.h"
#include "lumora/cameras/testing/log_capture.h"
#include "lumora/recorder/video_recorder.h"
#include "lumora/vcam_writer/virtual_camera.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using lumora::cameras::test::LogCapture;
using lumora::output::test::DrivenRecording;
using lumora::output::test::flatFrame;
using lumora::output::test::Yuv;
using lumora::recorder::VideoRecorder;
using lumora::vcam::VirtualCamera;

// Luma 200 with neutral chroma. The recording test expects more than 180 after encoding, which
// leaves a margin of 20 for coding loss.
constexpr Yuv kBright{200, 128, 128};

// What the fake virtual cameras saw; it outlives them, since the output deletes them.
struct VirtualCameraLog {
    std::mutex mutex;
    std::vector<FrameData> sent;
    std::vector<std::array<int, 4>> parameters;
    int created = 0;
    int initialised = 0;
    int closed = 0;
    // Read when initialize() runs, so a test has to change it before running the queue that sets
    // up the virtual camera.
    bool initializeSucceeds = true;
    // Points at the fake that exists now and is null once that one is destroyed, so tests can also
    // use it to see whether the output dropped its virtual camera.
    class FakeVirtualCamera* live = nullptr;
};

class FakeVirtualCamera : public VirtualCamera {
public:
    explicit FakeVirtualCamera(VirtualCameraLog& log) : log_(log) {
        std::lock_guard lock(log_.mutex);
        ++log_.created;
        log_.live = this;
    }
    ~FakeVirtualCamera() override {
        std::lock_guard lock(log_.mutex);
        log_.live = nullptr;
    }
    bool initialize() override {
        std::lock_guard lock(log_.mutex);
        ++log_.initialised;
        return log_.initializeSucceeds;
    }
    bool close() override {
        std::lock_guard lock(log_.mutex);
        ++log_.closed;
        return true;
    }
    bool sendFrame(const FrameData& frame) override {
        std::lock_guard lock(log_.mutex);
        // Copying the record shares its pixels, so a test can compare data pointers to find out
        // which picture arrived.
        log_.sent.push_back(frame);
        return true;
    }
    // An application opens or closes the virtual camera.
    void setReader(bool attached) {
        // Set before the signal goes out, so that a slot asking for the state during the emit
        // already sees the new value.
        running = attached;
        emit stateChanged(attached);
    }

private:
    VirtualCameraLog& log_;
};

// Both callables hold the log by reference, so it has to outlive the output. The first makes a
// fake, the second records the four parameters and reports success.
VirtualCameraFactory fakeFactory(VirtualCameraLog& log) {
    return {[&log] { return std::make_unique<FakeVirtualCamera>(log); },
            [&log](VirtualCamera&, int width, int height, int fps, int pixelFormat) {
                std::lock_guard lock(log.mutex);
                log.parameters.push_back({width, height, fps, pixelFormat});
                return true;
            }};
}

// Runs the calls queued for objects of this thread. Without it, expectations would be checked
// before the output had done its deferred work.
void runQueued() {
    QCoreApplication::processEvents();
}

class VideoOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPipelineMetaTypes();
        LogCapture::instance().clear();
        QObject::connect(&output, &VideoOutput::stateChanged, [this](bool running) { states.push_back(running); });
    }

    // The output at its size, with its virtual camera made.
    void open(QSize size) {
        ASSERT_TRUE(output.setResolution(size));
        // The virtual camera is made in queued work, so the pointer is checked after the queue has
        // run.
        runQueued();
        ASSERT_NE(log.live, nullptr);
    }
    void setReader(bool attached) {
        // Dereferences the live fake, so open() must have succeeded first.
        log.live->setReader(attached);
        runQueued();
    }
    void deliver(const FrameData& frame) {
        output.frameReady(frame);
        runQueued();
    }

    VirtualCameraLog log;
    // Declared after the log because it is built from it; members are destroyed in reverse order,
    // so the fake's destructor can still write to the log.
    VideoOutput output{fakeFactory(log)};
    std::vector<bool> states;
};

TEST_F(VideoOutputTest, OnlyTheNewestFrameIsSentAndOnlyOnce) {
    open(QSize(320, 180));
    setReader(true);
    const FrameData frames[] = {flatFrame(320, 180, kBright), flatFrame(320, 180, kBright),
                                flatFrame(320, 180, kBright)};
    // All three frames arrive before the queue runs. The first two are replaced while waiting, and
    // one send with the third remains.
    for (const FrameData& frame : frames) {
        output.frameReady(frame);
    }
    runQueued();
    ASSERT_EQ(log.sent.size(), 1u);
    // The three pictures look the same, so the data pointer is what tells the last one from the
    // others.
    EXPECT_EQ(log.sent[0].image.data, frames[2].image.data) << "shared, not copied";
    runQueued();
    // Called by name on the same thread, this runs at once. With no new frame waiting, the count
    // has to stay at 1.
    QMetaObject::invokeMethod(&output, "sendFrame");
    EXPECT_EQ(log.sent.size(), 1u);
}

TEST_F(VideoOutputTest, OnlyValidPicturesOfTheOutputSizeLeave) {
    open(QSize(1920, 1080));
    setReader(true);
    FrameData invalid = flatFrame(1920, 1080, kBright);
    invalid.valid = false;
    FrameData empty = flatFrame(1920, 1080, kBright);
    empty.image = cv::Mat();
    struct Case {
        const char* what;
        FrameData frame;
    };
    // The first three cases each break one condition and keep the others. The default record is
    // marked 1280 x 720, not valid and has no picture.
    const Case cases[] = {{"another size", flatFrame(1280, 720, kBright)},
                          {"not valid", invalid},
                          {"no picture", empty},
                          {"the default record", FrameData()}};
    for (const Case& c : cases) {
        deliver(c.frame);
        EXPECT_TRUE(log.sent.empty()) << c.what;
    }
    // A good frame at the end shows that the earlier silence came from the checks and not from an
    // output that sends nothing.
    deliver(flatFrame(1920, 1080, kBright));
    EXPECT_EQ(log.sent.size(), 1u);
}

TEST_F(VideoOutputTest, ResolutionChangesReinitialiseTheSameVirtualCamera) {
    EXPECT_FALSE(output.setResolution(QSize(0, 0)));
    EXPECT_TRUE(LogCapture::instance().contains("set composite resolution error, invalid parameter size: 0*0"));
    runQueued();
    EXPECT_EQ(log.created, 0);
    EXPECT_FALSE(output.isVirtualCameraRunning()) << "none exists yet";

    open(QSize(1280, 720));
    EXPECT_TRUE(output.setResolution(QSize(1280, 720)));
    runQueued();
    EXPECT_EQ(log.initialised, 1) << "an equal size changes nothing";

    EXPECT_TRUE(output.setResolution(QSize(640, 360)));
    runQueued();
    EXPECT_EQ(log.created, 1);
    // Two parameter entries but one creation: the change from 1280 x 720 to 640 x 360 reused the
    // existing object.
    EXPECT_EQ(log.parameters, (std::vector<std::array<int, 4>>{{1280, 720, 30, 0}, {640, 360, 30, 0}}));

    setReader(true);
    EXPECT_TRUE(output.isVirtualCameraRunning());
}

TEST_F(VideoOutputTest, AFailedInitialisationDropsTheVirtualCameraUntilTheNextSize) {
    log.initializeSucceeds = false;
    ASSERT_TRUE(output.setResolution(QSize(1280, 720)));
    runQueued();
    EXPECT_TRUE(LogCapture::instance().contains("initialize virtual camera failed"));
    EXPECT_EQ(log.created, 1);
    // A null pointer with one creation counted means the fake was made, failed and was destroyed.
    EXPECT_EQ(log.live, nullptr);

    log.initializeSucceeds = true;
    open(QSize(640, 360));
    EXPECT_EQ(log.created, 2);
}

TEST_F(VideoOutputTest, AVirtualCameraThatFailsWhileReadDoesNotKeepTheOutputRunning) {
    open(QSize(640, 360));
    setReader(true);
    EXPECT_TRUE(output.isRunning());
    // The first size initialises normally, the next one fails. The reader never detaches and the
    // fake emits no stop, so the final false has to come from the output itself.
    log.initializeSucceeds = false;
    ASSERT_TRUE(output.setResolution(QSize(320, 180)));
    runQueued();
    EXPECT_FALSE(output.isRunning());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(VideoOutputTest, RunningFollowsTheConsumersAndEachChangeIsAnnouncedOnce) {
    VideoRecorder recording;
    VideoRecorder streaming;
    open(QSize(320, 180));

    EXPECT_FALSE(output.startRecordingOutput());
    EXPECT_FALSE(output.startLiveStreamingOutput());
    EXPECT_EQ(LogCapture::instance().count("video recorder not set"), 2);
    EXPECT_FALSE(output.isRunning());
    EXPECT_TRUE(states.empty());

    EXPECT_TRUE(output.setRecorder(&recording));
    EXPECT_TRUE(output.setLiveStream(&streaming));
    EXPECT_TRUE(output.startRecordingOutput());
    EXPECT_TRUE(output.startLiveStreamingOutput());
    // Two consumers were switched on, yet a single true is announced, because the second start did
    // not change the overall state.
    EXPECT_EQ(states, std::vector<bool>{true});

    setReader(true);
    EXPECT_TRUE(output.stopRecordingOutput());
    EXPECT_TRUE(output.stopLiveStreamingOutput());
    EXPECT_EQ(states, std::vector<bool>{true}) << "the virtual camera is still read";
    EXPECT_TRUE(output.isRunning());

    setReader(false);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // Stopping a recording that is already stopped still returns true but must not announce a
    // second false.
    EXPECT_TRUE(output.stopRecordingOutput());
    EXPECT_EQ(states, (std::vector<bool>{true, false})) << "exactly once";

    setReader(true);
    // Recording starts before the reader leaves, so the output passes from one consumer to the
    // other without a false in between.
    EXPECT_TRUE(output.startRecordingOutput());
    setReader(false);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true})) << "recording keeps it running";
    EXPECT_TRUE(output.stopRecordingOutput());
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(VideoOutputTest, StoppingWithoutAnyVirtualCameraStillAnnouncesTheStop) {
    VideoRecorder recording;
    output.setRecorder(&recording);
    EXPECT_TRUE(output.startRecordingOutput());
    EXPECT_TRUE(output.stopRecordingOutput());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(VideoOutputTest, RecordersGetFramesWhileNobodyReadsTheVirtualCamera) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize size(320, 240);
    DrivenRecording recording(dir.filePath("recording.mp4"), size);
    DrivenRecording streaming(dir.filePath("stream.mp4"), size);
    ASSERT_TRUE(recording.start());
    // The stream's recorder is started and set like the other, but its output is not switched on.
    // Its empty result therefore shows that the switch decides, not the recorder's own state.
    ASSERT_TRUE(streaming.start());
    open(size);
    output.setRecorder(recording.recorder());
    output.setLiveStream(streaming.recorder());
    ASSERT_TRUE(output.startRecordingOutput());

    deliver(flatFrame(320, 240, kBright));
    EXPECT_TRUE(log.sent.empty()) << "no reader, no frame";

    const std::vector<double> recorded = recording.finish(300);
    const std::vector<double> streamed = streaming.finish(300);
    ASSERT_FALSE(recorded.empty());
    for (double luma : recorded) {
        EXPECT_GT(luma, 180);
    }
    EXPECT_TRUE(streamed.empty()) << "its output was never switched on";
}

TEST_F(VideoOutputTest, ADestroyedRecorderIsSkippedAndTheOthersStillGetFrames) {
    open(QSize(320, 180));
    setReader(true);
    auto* recording = new VideoRecorder();
    output.setRecorder(recording);
    ASSERT_TRUE(output.startRecordingOutput());
    // Deleted while its output is switched on and without telling the output. The next frame must
    // still reach the virtual camera, and a new start must be refused.
    delete recording;

    deliver(flatFrame(320, 180, kBright));
    EXPECT_EQ(log.sent.size(), 1u);
    EXPECT_FALSE(output.startRecordingOutput());

    VideoRecorder replacement;
    output.setRecorder(&replacement);
    EXPECT_TRUE(output.startRecordingOutput());
    output.setRecorder(nullptr);
    EXPECT_FALSE(output.startRecordingOutput()) << "a null pointer clears the recorder";
}

TEST(VideoOutputLifetime, DestructionClosesTheVirtualCamera) {
    registerPipelineMetaTypes();
    VirtualCameraLog log;
    {
        VideoOutput output(fakeFactory(log));
        output.setResolution(QSize(320, 180));
        runQueued();
        emit output.startInit();
    }
    // The fake's destructor does not count as a close, so the 1 proves that close() was called
    // before the object went away.
    EXPECT_EQ(log.closed, 1);
    EXPECT_EQ(log.live, nullptr);
}

TEST(VideoOutputRing, TheProgramsVirtualCameraIsTheFrameRingWriter) {
    registerPipelineMetaTypes();
    // The process id keeps test processes running at the same time from finding each other's
    // rings. The variable is set before the output is built.
    const std::string ns = "videooutput" + std::to_string(::getpid());
    ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
    {
        VideoOutput output;
        ASSERT_TRUE(output.setResolution(QSize(64, 36)));
        runQueued();
        const QStringList rings = QDir("/dev/shm").entryList({QString::fromStdString("*" + ns + "*")});
        EXPECT_EQ(rings.size(), 1) << "one ring at the output size";
        EXPECT_FALSE(output.isVirtualCameraRunning()) << "nobody reads it";
        output.frameReady(flatFrame(64, 36, kBright));
        runQueued();
    }
    EXPECT_TRUE(QDir("/dev/shm").entryList({QString::fromStdString("*" + ns + "*")}).isEmpty())
        << "closed with the output";
    ::unsetenv("LUMORA_SHM_NAMESPACE");
}

// On its own thread, as in the program: frames and switches arrive queued while the
// GUI thread swaps recorders and asks for the state.
TEST(VideoOutputThreads, RecordersAreSwappedWhileFramesGoOut) {
    registerPipelineMetaTypes();
    VirtualCameraLog log;
    QThread thread;
    auto* output = new VideoOutput(fakeFactory(log));
    output->moveToThread(&thread);
    // The deferred delete is carried out as the thread finishes, so the output and its fake are
    // gone when wait() returns and the close count can be checked.
    QObject::connect(&thread, &QThread::finished, output, &QObject::deleteLater);
    thread.start();
    ASSERT_TRUE(output->setResolution(QSize(160, 90)));
    // Runs on the output's thread behind the setup already queued there, so the fake exists by
    // then. Blocking makes sure the reader is attached before the rounds begin.
    QMetaObject::invokeMethod(
        output, [&log] { log.live->setReader(true); }, Qt::BlockingQueuedConnection);

    VideoRecorder first;
    VideoRecorder second;
    output->setRecorder(&first);
    QMetaObject::invokeMethod(output, "startRecordingOutput", Qt::QueuedConnection);
    QMetaObject::invokeMethod(output, "startLiveStreamingOutput", Qt::QueuedConnection);
    int runningSeen = 0;
    for (int round = 0; round < 300; ++round) {
        QMetaObject::invokeMethod(output, "frameReady", Qt::QueuedConnection,
                                  Q_ARG(FrameData, flatFrame(160, 90, kBright)));
        // The recorder alternates, and the stream is cleared in each third round. Round 0 has
        // second and no stream, round 1 first and second, round 2 second in both places.
        output->setRecorder(round % 2 == 0 ? &second : &first);
        output->setLiveStream(round % 3 == 0 ? QPointer<VideoRecorder>() : QPointer<VideoRecorder>(&second));
        runningSeen += output->isRunning() && output->isVirtualCameraRunning() ? 1 : 0;
    }
    // Everything queued so far has run once this returns.
    QMetaObject::invokeMethod(output, "stopRecordingOutput", Qt::BlockingQueuedConnection);
    // These direct calls have to come before quit(), since the output is deleted with its thread
    // and must not be touched afterwards.
    output->setRecorder(nullptr);
    output->setLiveStream(nullptr);
    thread.quit();
    thread.wait();

    EXPECT_GT(runningSeen, 0);
    std::lock_guard lock(log.mutex);
    // No exact count is expected: frames that arrive faster than they are sent replace each other,
    // so 300 deliveries may give fewer sends.
    EXPECT_FALSE(log.sent.empty());
    EXPECT_EQ(log.closed, 1);
}

} // namespace
