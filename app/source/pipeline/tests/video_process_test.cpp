/*
 * Runs VideoProcess from frameReady() to its two output signals, with a RecordingTransform in the
 * transformer. The fixture gives it pointers to settings, share, config and gate, which a test
 * changes between frames, and puts the clock, timer and sleeper on one FakeTime. deliver() hands
 * in a frame and runs the event loop, and the results are read from records, previews, share, the
 * transform's call log and the captured log lines. The last two tests move the object to a worker
 * thread and use real time, one for the inputs lock and one for the signals.
 */
#include "lumora/pipeline/video_process.h"

#include "lumora/base/system_thread_end.h"
#include "lumora/pipeline/frame_conversion.h"
#include "lumora/pipeline/scale_to_output.h"
#include "lumora/pipeline/synthetic_frame_source.h"
#include "support/log_capture.h"
#include "support/recording_transform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using pipeline_test::logged;
using pipeline_test::RecordingTransformer;
using pipeline_test::takeLogLines;
using utils::SystemThreadEnd;

// A base far above zero keeps differences such as ms() - 5000 positive while now still starts at
// 0.
constexpr int64_t kEpochMs = 1'700'000'000'000;

// One clock for the wall time, the timer and the transition sleeps; it moves only
// when the code under test sleeps, spins or processes.
struct FakeTime {
    std::chrono::nanoseconds now{0};
    // Time spent in the timer alone: its readings and sleeps add to it, while transition sleeps
    // and simulated work move just now.
    std::chrono::nanoseconds waited{0};

    int64_t ms() const { return kEpochMs + std::chrono::duration_cast<std::chrono::milliseconds>(now).count(); }
    std::unique_ptr<PreciseTimer> timer(bool valid = true) {
        PreciseTimer::Backend backend;
        backend.valid = valid;
        backend.now = [this] {
            now += 10us;
            waited += 10us;
            return PreciseTimer::Clock::time_point(now);
        };
        backend.sleepUntil = [this](PreciseTimer::Clock::time_point deadline) {
            // Must precede the move of now, or the difference would be 0.
            waited += deadline.time_since_epoch() - now;
            now = deadline.time_since_epoch();
            return true;
        };
        return std::make_unique<PreciseTimer>(backend);
    }
};

class VideoProcessTest : public testing::Test {
protected:
    void SetUp() override {
        config.deviceId = "cam-1";
        config.deviceName = "Desk camera";
        config.size = QSize(160, 90);
        // The addresses are handed over once; the tests then write to config, settings, share and
        // gate directly and the next frame picks the values up.
        process.setInputs(&settings, &share, &config, &gate);
        process.setPool(&pool);
        process.setClock([this] { return time.ms(); });
        process.setTimer(time.timer());
        process.setSleeper([this](int64_t ms) { time.now += std::chrono::milliseconds(ms); });
        // No context object is given, so the lambdas run directly inside the emit and the records
        // are there when deliver() returns.
        QObject::connect(&process, &VideoProcess::imageMatReady,
                         [this](const FrameData& frame) { records.push_back(frame); });
        QObject::connect(&process, &VideoProcess::imageReady,
                         [this](const QVideoFrame& frame) { previews.push_back(frame); });
        process.start();
        takeLogLines();
    }

    void deliver(const QVideoFrame& frame) {
        process.frameReady(frame);
        QCoreApplication::processEvents();
    }
    void deliver(QSize size, int index = 0) { deliver(SyntheticFrameSource(size).frame(index)); }

    // The first gallery frame, then a transform that reports `people` with `ids` on every frame.
    void startGallery(const std::vector<cv::Rect>& people, const std::vector<int32_t>& ids) {
        // A frame has to go first: the pool builds the transformer on demand, and current() has
        // nothing to return before that.
        deliver(QSize(320, 180));
        // Captured by reference, so a test that edits its vectors changes what the next frame
        // reports; both vectors must outlive the hook's use.
        current().transform->onProcess = [&people, &ids](cv::InputArray, cv::OutputArray,
                                                         tqlu::qlm::_FrameShareData& record) {
            record.trackRects = people;
            record.tileRects.assign(people.size(), cv::Rect(70, 0, 20, 20));
            record.trackIds = ids;
            return false;
        };
    }

    RecordingTransformer& current() { return *made.back(); }
    std::vector<std::string>& calls() { return current().log->calls; }

    std::vector<std::unique_ptr<RecordingTransformer>> made;
    // made owns the recorder and the pool shares its transformer, so made is declared first and
    // outlives the pool.
    TransformerPool pool{[this](tqlu::qlm::TransformSettings&) {
        made.push_back(std::make_unique<RecordingTransformer>());
        return made.back()->transformer;
    }};
    FakeTime time;
    tqlu::qlm::TransformSettings settings;
    tqlu::qlm::_FrameShareData share;
    CameraConfig config;
    AutoCameraGate gate;
    // Declared after the pool and the inputs it points to, so it is destroyed before them.
    VideoProcess process;
    std::vector<FrameData> records;
    std::vector<QVideoFrame> previews;
};

TEST_F(VideoProcessTest, ABurstOfFramesIsProcessedOnceWithTheNewest) {
    SyntheticFrameSource source(QSize(320, 180));
    for (int i = 0; i < 10; ++i)
        process.frameReady(source.frame(i));
    QCoreApplication::processEvents();
    // The second pass would run a frame left in the queue, so the single record shows that the
    // nine older ones were replaced.
    QCoreApplication::processEvents();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(current().log->count("process"), 1);
    cv::Mat expected, bgr;
    // The record is at the configured 160x90, so the expected picture is scaled to that too; I420
    // halves the colour resolution, which is why the match is by PSNR and not exact.
    cv::resize(source.pattern(9), expected, cv::Size(160, 90), 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(records[0].image, bgr, cv::COLOR_YUV2BGR_I420);
    EXPECT_GE(cv::PSNR(bgr, expected), 35.0);
    cv::Mat older;
    cv::resize(source.pattern(0), older, cv::Size(160, 90), 0, 0, cv::INTER_LINEAR);
    EXPECT_LT(cv::PSNR(bgr, older), cv::PSNR(bgr, expected));
}

TEST_F(VideoProcessTest, AFrameThatCannotBeConvertedIsDroppedAndCounted) {
    deliver(QSize(320, 180));
    ASSERT_EQ(records.size(), 1u);

    // It fails in conversion, ahead of the signals, so neither records nor previews grow.
    deliver(QVideoFrame(QVideoFrameFormat(QSize(320, 180), QVideoFrameFormat::Format_P010)));
    EXPECT_EQ(records.size(), 1u) << "the earlier picture is not passed on again";
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(process.droppedFrameCount(), 1u);

    deliver(QSize(320, 180), 1);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(process.droppedFrameCount(), 1u);
}

TEST_F(VideoProcessTest, EveryFrameIsEmittedAsPreviewAndRecordWithABufferOfItsOwn) {
    for (bool transforms : {true, false}) {
        SCOPED_TRACE(transforms);
        config.transformsNeeded = transforms;
        records.clear();
        previews.clear();
        deliver(QSize(320, 180), 0);
        deliver(QSize(320, 180), 1);
        ASSERT_EQ(records.size(), 2u);
        ASSERT_EQ(previews.size(), 2u);
        for (const FrameData& record : records) {
            EXPECT_TRUE(record.valid);
            EXPECT_EQ(record.width, 160);
            EXPECT_EQ(record.height, 90);
            // I420 stacks the colour planes under the luma: 90 rows plus 90 / 2 gives 135.
            EXPECT_EQ(record.image.size(), cv::Size(160, 135));
            EXPECT_EQ(record.reserved1, 0);
            EXPECT_TRUE(record.reserved4.empty());
        }
        // A receiver may keep the first record while the second is made, so a reused buffer would
        // overwrite its picture.
        EXPECT_NE(records[0].image.data, records[1].image.data);
        EXPECT_EQ(previews[0].size(), QSize(160, 90));
        EXPECT_EQ(previews[0].pixelFormat(), QVideoFrameFormat::Format_YUV420P);
    }
}

TEST_F(VideoProcessTest, OddOutputSizesAreRoundedToEvenAndHiddenItemsGetOnlyRecords) {
    // I420 halves the colour planes in both directions, so sizes must be even: 161x91 becomes
    // 160x90.
    config.size = QSize(161, 91);
    config.show = false;
    deliver(QSize(320, 180));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].width, 160);
    EXPECT_EQ(records[0].height, 90);
    EXPECT_TRUE(previews.empty());
}

TEST_F(VideoProcessTest, ASizeChangeEndsResetsAndRestartsTheStreamBeforeTheNextFrame) {
    deliver(QSize(320, 180), 0);
    deliver(QSize(320, 180), 1);
    EXPECT_EQ(share.frameIndex, 2u);
    // Planted leftovers: the track rectangles belong to the old stream and must go, the corners
    // are user input and must survive the restart.
    share.trackRects = {cv::Rect(1, 2, 3, 4)};
    share.keystoneCorners = {cv::Point2f(1, 1)};
    takeLogLines();
    calls().clear();

    deliver(QSize(480, 270), 2);
    // The stream is sized by the input frame and not by the configured 160x90 output.
    const std::vector<std::string> expected = {"end", "begin 480x270", "pre", "process", "post"};
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(logged(takeLogLines(), "input size changed"));
    EXPECT_EQ(share.frameIndex, 1u);
    EXPECT_EQ(share.frameWidth, 480);
    EXPECT_EQ(share.frameHeight, 270);
    EXPECT_EQ(share.cameraId, "cam-1");
    EXPECT_EQ(share.cameraName, "Desk camera");
    EXPECT_TRUE(share.trackRects.empty());
    EXPECT_EQ(share.keystoneCorners.size(), 1u);
}

TEST_F(VideoProcessTest, TheCameraNameHashIsFnv1a) {
    config.deviceName = "a";
    deliver(QSize(320, 180));
    // For a single byte the hash is the 64-bit offset basis XOR 0x61, times the FNV prime, modulo
    // 2^64.
    EXPECT_EQ(share.cameraNameHash, 0xaf63dc4c8601ec8cull);
}

TEST_F(VideoProcessTest, PacingWaitsOutTheRestOfTheFrameInterval) {
    // With a 33 ms interval, 10 ms of work leaves 23 to wait and 40 ms leaves none, since the wait
    // cannot be negative.
    struct Case {
        std::chrono::milliseconds work;
        std::chrono::milliseconds wait;
    } table[] = {{10ms, 23ms}, {40ms, 0ms}, {0ms, 33ms}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.work.count());
        deliver(QSize(320, 180));
        current().transform->onProcess = [this, work = c.work](cv::InputArray, cv::OutputArray,
                                                               tqlu::qlm::_FrameShareData&) {
            // Moves the clock but not waited, so the work is kept apart from the pacing.
            time.now += work;
            return false;
        };
        // Reset after the frame above, whose own pacing would otherwise be added.
        time.waited = 0ns;
        deliver(QSize(320, 180));
        using Millis = std::chrono::duration<double, std::milli>;
        EXPECT_NEAR(Millis(time.waited).count(), Millis(c.wait).count(), 1.0);
        current().transform->onProcess = nullptr;
    }
}

TEST_F(VideoProcessTest, AnInvalidTimerIsReportedOnEveryFrameAndProcessingGoesOnUnpaced) {
    process.setTimer(time.timer(false));
    deliver(QSize(320, 180));
    deliver(QSize(320, 180));
    const auto lines = takeLogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PreciseTimer init failed."), 2);
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(VideoProcessTest, WithBothTransformersTakenTheCameraEmitsNothingAndLogsNothing) {
    // The test takes both transformers the pool will build, so the process gets an empty pointer
    // and skips the frame.
    auto first = pool.acquire();
    auto second = pool.acquire();
    takeLogLines();
    deliver(QSize(320, 180));
    deliver(QSize(320, 180));
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(takeLogLines().empty());

    // Passes a copy, so the test still holds second while the process uses the same transformer.
    pool.release(second);
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(VideoProcessTest, BeRightBackEmitsOneMoreFrameThenEndsTheStreamUntilStopped) {
    deliver(QSize(320, 180));
    process.brbModeStart();
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 2u);
    // Emptied after the extra frame, so the end message found below comes from the frames that
    // follow it.
    takeLogLines();
    deliver(QSize(320, 180));
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(current().log->count("end"), 1);
    EXPECT_TRUE(logged(takeLogLines(), "on end streaming"));

    process.brbModeStop();
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(current().log->count("begin 320x180"), 2);
    // A restarted stream counts from the beginning, so its first frame leaves the index at 1.
    EXPECT_EQ(share.frameIndex, 1u);
}

TEST_F(VideoProcessTest, AnAutoCameraCandidateNotSelectedLatelyProcessesButDoesNotEmit) {
    gate.inAutoCamera = true;
    // A selection 1600 ms ago is too old and one 1500 ms ago is not; the silent frame still runs
    // through to the post hook, so the candidate's transforms keep going.
    gate.selectedAtMs = time.ms() - 1600;
    deliver(QSize(320, 180));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(current().log->count("post"), 1);

    gate.selectedAtMs = time.ms() - 1500;
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 1u);

    // Long past the limit, yet emitted, because a frame that skips the transforms is not held back
    // by the gate.
    gate.selectedAtMs = time.ms() - 5000;
    config.transformsNeeded = false;
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(VideoProcessTest, SwitchingTransformsOffAndOnKeepsTheStream) {
    deliver(QSize(320, 180));
    config.transformsNeeded = false;
    deliver(QSize(320, 180));
    config.transformsNeeded = true;
    deliver(QSize(320, 180));
    EXPECT_EQ(current().log->count("begin 320x180"), 1);
    EXPECT_EQ(current().log->count("end"), 0);
    EXPECT_EQ(current().log->count("process"), 2);
}

// An effect switched off and on again while the frames pass the transforms by (nothing
// heavy on in between) is switched on anew for its transform: a failed start may be
// tried again and told again.
TEST_F(VideoProcessTest, AnEffectSwitchedOffAndOnWhileTheTransformsRestIsSwitchedOnAnew) {
    deliver(QSize(320, 180));
    // From here the transform counts as enabled while bgReplaceSwitch is set, so the toggling
    // below is what the host sees.
    current().transform->enabledWhen = [](const tqlu::qlm::TransformSettings& s) { return s.bgReplaceSwitch; };
    settings.bgReplaceSwitch = true;
    deliver(QSize(320, 180));
    settings.bgReplaceSwitch = false;
    config.transformsNeeded = false;
    deliver(QSize(320, 180));
    settings.bgReplaceSwitch = true;
    config.transformsNeeded = true;
    deliver(QSize(320, 180));
    EXPECT_EQ(current().log->count("switch off"), 1);
    EXPECT_EQ(current().log->count("switch on"), 1) << "on again after the frames without transforms";
    EXPECT_EQ(current().log->count("process"), 3);
    EXPECT_EQ(current().log->count("pre"), 3) << "no frame hooks while the transforms rest";
}

TEST_F(VideoProcessTest, AFailingTransformHostCostsOnlyTheFrame) {
    deliver(QSize(320, 180));
    current().transform->throwOnBegin = true;
    takeLogLines();
    // The new size forces a new begin, which throws; the exception is caught and its text logged,
    // so no record comes out.
    deliver(QSize(480, 270));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_TRUE(logged(takeLogLines(), "stream refused"));

    current().transform->throwOnBegin = false;
    // Same size as the failed frame, so the start has to be tried again instead of being taken as
    // done.
    deliver(QSize(480, 270));
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(VideoProcessTest, ReleaseEndsTheStreamAndReturnsTheTransformer) {
    deliver(QSize(320, 180));
    tqlu::qlm::Transformer* held = current().transformer.get();
    takeLogLines();
    process.release();
    EXPECT_EQ(current().log->count("end"), 1);
    EXPECT_TRUE(logged(takeLogLines(), "video process stop"));
    // A second release still logs the stop but has no stream left to end, so the count stays at 1.
    process.release();
    EXPECT_EQ(current().log->count("end"), 1);
    EXPECT_TRUE(logged(takeLogLines(), "video process stop"));

    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(pool.acquire().get(), held);
}

TEST_F(VideoProcessTest, TheFrameIntervalSignalCountsRatesBelowOneAsOne) {
    std::vector<int> intervals;
    QObject::connect(&process, &VideoProcess::fpsChanged, [&](int ms) { intervals.push_back(ms); });
    for (int fps : {30, 25, 0, -5}) {
        config.targetFps = fps;
        process.changeFps();
    }
    // 1000 / fps in whole numbers plus 1: 30 gives 33 + 1, 25 gives 40 + 1, and 0 and -5 count as
    // 1 and give 1001.
    EXPECT_EQ(intervals, (std::vector<int>{34, 41, 1001, 1001}));
}

TEST_F(VideoProcessTest, GalleryFramesAreTiledAndAnArrivalPlaysTheTransition) {
    settings.gallerySwitch = true;
    config.size = QSize(320, 180);
    std::vector<cv::Rect> people = {cv::Rect(0, 0, 160, 180), cv::Rect(160, 0, 160, 180)};
    std::vector<int32_t> ids = {1, 2};
    startGallery(people, ids);
    records.clear();
    deliver(QSize(320, 180));
    ASSERT_EQ(records.size(), 1u);
    // Two tiles: the 3-pixel frame around them is black.
    EXPECT_LT(records[0].image.at<uchar>(1, 1), 20);

    people.push_back(cv::Rect(100, 0, 120, 180));
    // ids run parallel to people: the newcomer 3 takes the second rectangle and 2 moves on to the
    // added one, so the arrival lands between two known people.
    ids = {1, 3, 2};
    records.clear();
    const int postsBefore = current().log->count("post");
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 16u);
    EXPECT_EQ(current().log->count("post") - postsBefore, 16);

    records.clear();
    // With the same three ids there is no arrival left to play, so one frame in gives one record.
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(VideoProcessTest, TheScoreOfAnEarlierStreamIsClearedAtStreamStart) {
    share.autoCameraScore = 0.9;
    deliver(QSize(320, 180));
    EXPECT_EQ(share.autoCameraScore, 0.0);
}

TEST_F(VideoProcessTest, CornersSetDuringAFrameWinOverTheFramesOwn) {
    deliver(QSize(320, 180));
    current().transform->onProcess = [this](cv::InputArray, cv::OutputArray, tqlu::qlm::_FrameShareData& record) {
        record.keystoneCorners = {cv::Point2f(9, 9)};
        // The user moves the corners while this frame is being transformed.
        std::lock_guard lock(process.inputsMutex());
        // share is the owner's copy and record the frame's own; the hook can take the lock because
        // the frame does not hold it while transforming.
        share.keystoneCorners = {cv::Point2f(1, 1), cv::Point2f(2, 2)};
        return false;
    };
    deliver(QSize(320, 180));
    EXPECT_EQ(share.keystoneCorners.size(), 2u);

    current().transform->onProcess = [](cv::InputArray, cv::OutputArray, tqlu::qlm::_FrameShareData& record) {
        record.keystoneCorners = {cv::Point2f(9, 9)};
        return false;
    };
    deliver(QSize(320, 180));
    ASSERT_EQ(share.keystoneCorners.size(), 1u) << "untouched by the user, the transforms' corners come back";
    EXPECT_EQ(share.keystoneCorners[0], cv::Point2f(9, 9));
}

TEST_F(VideoProcessTest, AStopRequestEndsThePacingWaitAndTheNextFrames) {
    deliver(QSize(320, 180));
    // The first step of the next pacing wait asks the processing to stop.
    PreciseTimer::Backend backend;
    // Readings cost nothing here, unlike in FakeTime, so the time measured below comes from the
    // sleeps.
    backend.now = [this] { return PreciseTimer::Clock::time_point(time.now); };
    backend.sleepUntil = [this](PreciseTimer::Clock::time_point deadline) {
        time.now = deadline.time_since_epoch();
        process.requestStop();
        return true;
    };
    process.setTimer(std::make_unique<PreciseTimer>(backend));
    const auto before = time.now;
    deliver(QSize(320, 180));
    EXPECT_LT(time.now - before, 5ms) << "the 33 ms wait ends at its first step";
    EXPECT_EQ(records.size(), 2u);

    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 2u);
    // start() withdraws the stop request; without it the frames would go on being ignored.
    process.start();
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 3u);
}

TEST_F(VideoProcessTest, AStopRequestEndsAGalleryTransitionAfterItsCurrentFrame) {
    settings.gallerySwitch = true;
    config.size = QSize(320, 180);
    std::vector<cv::Rect> people = {cv::Rect(0, 0, 160, 180), cv::Rect(160, 0, 160, 180)};
    std::vector<int32_t> ids = {1, 2};
    startGallery(people, ids);
    deliver(QSize(320, 180));
    people.push_back(cv::Rect(100, 0, 120, 180));
    ids = {1, 3, 2};
    // Set after the two-person layout is shown, so the stop comes from the first pause of the
    // transition.
    process.setSleeper([this](int64_t) { process.requestStop(); });
    records.clear();
    deliver(QSize(320, 180));
    EXPECT_EQ(records.size(), 1u) << "one of the 16 transition frames";
}

// Meets the processing thread inside a frame: the frame waits there until the owner
// has taken the inputs lock, and notes whether that happened before it gave up.
class InsideTheFrame {
public:
    void meet() {
        // The sleeper calls this for more than one transition frame, but a promise can be
        // fulfilled once; later calls go straight through.
        if (met.exchange(true))
            return;
        inside.set_value();
        // The time limit turns a held lock into a failed check: the frame gives up, the owner gets
        // in late, and the flag stays false.
        ownerGotTheLock = ownerDone.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    }
    // May be called once, since a promise hands out its future a single time.
    bool reached() { return inside.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready; }
    void ownerDoneWithTheLock() { ownerDone.set_value(); }

    std::atomic<bool> met{false};
    std::atomic<bool> ownerGotTheLock{false};

private:
    std::promise<void> inside;
    std::promise<void> ownerDone;
};

// The owner's calls take the inputs lock on the GUI thread; a frame that is being
// transformed or that plays a transition must not hold them up.
TEST(VideoProcessLockTest, TheOwnerTakesTheInputsLockWhileAFrameIsUnderWay) {
    for (const bool inTransition : {false, true}) {
        SCOPED_TRACE(inTransition ? "transition" : "transform");
        tqlu::qlm::TransformSettings settings;
        settings.gallerySwitch = inTransition;
        tqlu::qlm::_FrameShareData share;
        CameraConfig config;
        config.size = QSize(320, 180);
        config.targetFps = 1000;
        AutoCameraGate gate;
        std::vector<std::unique_ptr<RecordingTransformer>> made;
        TransformerPool pool([&made](tqlu::qlm::TransformSettings&) {
            made.push_back(std::make_unique<RecordingTransformer>());
            return made.back()->transformer;
        });
        InsideTheFrame rendezvous;
        std::atomic<int> transformed{0};

        QThread worker;
        const SystemThreadEnd workerEnd(worker);
        // Created without a parent so that it can move to the worker; finished with deleteLater
        // frees it there.
        auto* process = new VideoProcess;
        process->setInputs(&settings, &share, &config, &gate);
        process->setPool(&pool);
        process->setSleeper([&](int64_t) { rendezvous.meet(); });
        std::atomic<int> emitted{0};
        QObject::connect(process, &VideoProcess::imageMatReady, [&](const FrameData&) { ++emitted; });
        process->moveToThread(&worker);
        QObject::connect(&worker, &QThread::started, process, &VideoProcess::start);
        QObject::connect(&worker, &QThread::finished, process, &QObject::deleteLater);
        worker.start();
        const auto send = [&](int index) {
            QMetaObject::invokeMethod(process, "frameReady", Qt::QueuedConnection,
                                      Q_ARG(QVideoFrame, SyntheticFrameSource(QSize(320, 180)).frame(index)));
        };
        // An empty call that blocks until the worker reaches it, so the handlers queued before it
        // have returned. Calling it on the worker itself would deadlock.
        const auto settle = [&] {
            QMetaObject::invokeMethod(
                process, [] {}, Qt::BlockingQueuedConnection);
        };
        // The first frame makes the transformer; its transform then either waits for
        // the owner itself, or finds a third person arriving, whose transition waits.
        QDeadlineTimer deadline(20000);
        send(0);
        while (emitted < 1 && !deadline.hasExpired())
            std::this_thread::sleep_for(1ms);
        // emitted rises while the frame is still being handled, so let it finish before made is
        // read and the hook replaced.
        settle();
        ASSERT_EQ(made.size(), 1u);
        made.back()->transform->onProcess = [&](cv::InputArray, cv::OutputArray, tqlu::qlm::_FrameShareData& record) {
            const int frame = ++transformed;
            if (!inTransition) {
                rendezvous.meet();
                return false;
            }
            const int people = frame == 1 ? 2 : 3;
            record.trackRects.assign(people, cv::Rect(0, 0, 100, 180));
            record.tileRects.assign(people, cv::Rect(40, 0, 20, 20));
            record.trackIds = frame == 1 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{1, 3, 2};
            return false;
        };
        send(1);
        if (inTransition) {
            // Sent too soon, the third frame could replace the two-person one, and there would be
            // no arrival to play.
            while (emitted < 2 && !deadline.hasExpired())
                std::this_thread::sleep_for(1ms);
            send(2);
        }
        ASSERT_TRUE(rendezvous.reached());
        {
            // Taken while the frame is stopped inside meet(); if the processing held the mutex,
            // this would block until meet() gives up.
            std::lock_guard lock(process->inputsMutex());
            config.size = QSize(160, 90);
        }
        rendezvous.ownerDoneWithTheLock();
        settle();
        worker.quit();
        worker.wait();
        EXPECT_TRUE(workerEnd.wait());
        EXPECT_TRUE(rendezvous.ownerGotTheLock);
    }
}

// The pipeline as the camera item runs it: frames from a capture thread, the
// processing on its own thread, the records back on this one.
TEST(VideoProcessThreadTest, FramesCrossThreadsAndRecordsComeBack) {
    tqlu::qlm::TransformSettings settings;
    tqlu::qlm::_FrameShareData share;
    CameraConfig config;
    config.size = QSize(320, 180);
    config.targetFps = 1000;
    AutoCameraGate gate;
    std::vector<std::unique_ptr<RecordingTransformer>> made;
    TransformerPool pool([&made](tqlu::qlm::TransformSettings&) {
        made.push_back(std::make_unique<RecordingTransformer>());
        return made.back()->transformer;
    });

    QThread worker;
    const SystemThreadEnd workerEnd(worker);
    auto* process = new VideoProcess;
    process->setInputs(&settings, &share, &config, &gate);
    process->setPool(&pool);
    process->moveToThread(&worker);
    QObject::connect(&worker, &QThread::started, process, &VideoProcess::start);
    QObject::connect(&worker, &QThread::finished, process, &QObject::deleteLater);

    QEventLoop loop;
    std::vector<FrameData> records;
    // loop as the context object brings the calls to this thread, so records needs no lock.
    QObject::connect(process, &VideoProcess::imageMatReady, &loop, [&](const FrameData& record) {
        records.push_back(record);
        if (records.size() >= 5)
            loop.quit();
    });
    std::atomic<bool> stop{false};
    std::thread capture;
    // The capture starts once the processing thread runs, as the camera item orders it.
    QObject::connect(&worker, &QThread::started, &loop, [&] {
        // Runs on this thread through loop, so capture is assigned and joined on the same thread.
        capture = std::thread([&] {
            SyntheticFrameSource source(QSize(640, 360), QVideoFrameFormat::Format_YUYV);
            // About a camera's pace, so the queue never holds more than a few frames.
            for (int sent = 0; !stop && sent < 5000; ++sent) {
                QMetaObject::invokeMethod(process, "frameReady", Qt::QueuedConnection,
                                          Q_ARG(QVideoFrame, source.next()));
                std::this_thread::sleep_for(2ms);
            }
        });
    });
    worker.start();
    // Ends the loop after 20 s if the five records do not come, so the test fails on the count
    // instead of hanging.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // The capture thread is stopped and joined before the worker quits, because it posts to
    // process, which is deleted when the worker finishes.
    stop = true;
    if (capture.joinable())
        capture.join();
    worker.quit();
    worker.wait();
    EXPECT_TRUE(workerEnd.wait());

    ASSERT_GE(records.size(), 5u);
    for (const FrameData& record : records)
        EXPECT_EQ(record.image.size(), cv::Size(320, 270));
}

} // namespace
