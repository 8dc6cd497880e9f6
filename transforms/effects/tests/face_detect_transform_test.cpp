/*
 * Drives face detection with a fake detector, a fake clock and a gate, so that neither models nor
 * real time are involved. The first process call starts a worker that sets up the detector; once
 * it has finished, later calls detect on the frames picked by the interval and publish the faces
 * in the shared frame data. The tests follow that path through slow, failed and repeated starts,
 * destruction, size changes and the adapting interval. Tests that need a ready detector must call
 * initialise before step. The static helpers for intervals, rectangles and cache generation are
 * checked without a transform.
 */
#include "face_detect_transform.h"
#include "face_fixtures.h"
#include "support/log_capture.h"
#include "support/quiet_logger.h"

#include <gtest/gtest.h>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::FaceDetector;
using tqlu::qlm::FaceDetectTransform;
using tqlu::qlm::TransformSettings;

// Answers with one fixed box; every detection call takes detectNanos on the fake clock.
struct FakeDetector : FaceDetector {
    // Lives outside the detector, so the counts and the remaining failures carry over when the
    // transform creates another one. init runs on the start-up worker, hence the gate and the
    // atomic failure count.
    struct Shared {
        face_fixtures::Gate gate;
        std::atomic<int> created{0};
        std::atomic<int> initFailures{0};
        int64_t now = 1;
        int64_t detectNanos = 0;
        int plainCalls = 0;
        int alignedCalls = 0;
        bool lastTrack = false;
    };
    explicit FakeDetector(Shared& s) : shared(s) {}
    bool init() override {
        // The gate comes first, so a closed gate holds successful and failing starts alike.
        shared.gate.pass();
        // Each failing init uses up one failure: with 2 set, the first two starts fail and a third
        // would succeed.
        if (shared.initFailures > 0) {
            --shared.initFailures;
            return false;
        }
        return true;
    }
    bool detect(cv::InputArray, std::vector<_FaceBox>& faces) override {
        ++shared.plainCalls;
        shared.now += shared.detectNanos;
        // The fractions test truncation: the width 80.5 becomes 80 and the height 100.9 becomes
        // 100. The face is appended without clearing the list, so a caller that reused its list
        // would publish more than one face.
        faces.push_back({100.f, 200.f, 180.5f, 300.9f, 0.9f, {{120.f, 230.f}}});
        return true;
    }
    bool detectAligned(cv::InputArray, std::vector<_FaceInfo>& faces, bool track) override {
        ++shared.alignedCalls;
        shared.lastTrack = track;
        // Moving the clock inside the call makes the transform measure exactly detectNanos,
        // whatever the speed of the machine.
        shared.now += shared.detectNanos;
        _FaceInfo info;
        info.alignBox = {100.f, 200.f, 180.f, 300.f, 0.9f, {}};
        info.landmarks = {{110.f, 250.f}, {150.f, 250.f}};
        faces.push_back(info);
        return true;
    }
    void uninit() override {}
    Shared& shared;
};

class FaceDetectTransformTest : public lutransforms_test::LoggedTest {
protected:
    FaceDetectTransformTest() {
        // The appender is set before the transform exists, as a start without one gives up before
        // creating a detector.
        log.appender = &lutransforms_test::TestLog();
        makeTransform();
    }
    void makeTransform() {
        transform = std::make_unique<FaceDetectTransform>(
            [this](const _LogParam&) {
                ++fake.created;
                return std::make_shared<FakeDetector>(fake);
            },
            [this] { return fake.now; }, &log);
    }
    // Process until the detector is set up: the first call starts the worker.
    void initialise(const TransformSettings& settings) {
        transform->process(frame, out, settings, share);
        // Without this wait the next step could run while the set-up is still going on and detect
        // nothing.
        transform->waitForWorker();
    }
    bool step(const TransformSettings& settings, uint64_t index) {
        share.frameIndex = index;
        return transform->process(frame, out, settings, share);
    }

    // fake and log are declared before transform and so destroyed after it. The transform's
    // callbacks and its worker use both until its destructor has waited for the worker.
    FakeDetector::Shared fake;
    _LogParam log;
    std::unique_ptr<FaceDetectTransform> transform;
    cv::Mat frame = cv::Mat::zeros(720, 1280, CV_8UC3);
    cv::Mat out;
    _FrameShareData share;
};

// Builds settings in which the named group is the one switched on here. A negative wish keeps the
// group's default interval.
TransformSettings only(const char* group, int wish = -1) {
    TransformSettings s;
    s.autoSceneSwitch = false;
    // A std::string makes the comparisons below look at the text and not at pointers.
    const std::string g = group;
    // The comma keeps both assignments under the one if.
    if (g == "frame")
        s.autoFrameSwitch = true, s.autoFrameFaceInterval = wish < 0 ? s.autoFrameFaceInterval : wish;
    if (g == "gallery")
        s.gallerySwitch = true, s.galleryFaceInterval = wish < 0 ? s.galleryFaceInterval : wish;
    if (g == "scene")
        s.autoSceneSwitch = true, s.autoSceneFaceInterval = wish < 0 ? s.autoSceneFaceInterval : wish;
    if (g == "skin")
        s.skinSmoothingSwitch = true, s.skinSmoothingFaceInterval = wish < 0 ? s.skinSmoothingFaceInterval : wish;
    if (g == "camera")
        s.autoCameraSwitch = true, s.autoCameraFaceInterval = wish < 0 ? s.autoCameraFaceInterval : wish;
    return s;
}

TEST(FaceDetectInterval, SmallestWishOfTheActiveGroupsWins) {
    TransformSettings galleryAndSkin = only("gallery");
    galleryAndSkin.skinSmoothingSwitch = true;
    // The switch stays on but the status turns the group off. Its wish of 1 would win if it still
    // counted, so the expected 20, the gallery's own interval, shows that it is ignored.
    TransformSettings skinGroupOff = only("skin");
    skinGroupOff.skinSmoothingStatus = 0;
    skinGroupOff.gallerySwitch = true;
    const struct {
        const char* name;
        TransformSettings settings;
        int expected;
    } cases[] = {
        {"skin smoothing alone", only("skin"), 1},
        {"auto framing has no wish", only("frame"), 45},
        {"gallery and skin smoothing", galleryAndSkin, 1},
        {"a wish above the cap", only("camera", 75), 60},
        {"9999 counts as no wish", only("camera", 9999), 45},
        {"a negative wish falls back", only("scene", -3), 45},
        {"an inactive group's wish is ignored", skinGroupOff, 20},
    };
    // 45 stands for the recommended interval, used when no active group has a valid wish. It
    // differs from the default wishes in the table, so a fallback can be told from a wish.
    for (const auto& c : cases)
        EXPECT_EQ(FaceDetectTransform::chooseInterval(c.settings, 45), c.expected) << c.name;
}

TEST(FaceDetectInterval, RecommendationFollowsTheMeanDetectionTime) {
    // The pairs fit 10 frames for each whole 5 ms, held between 20 and 60: 14.9 ms has two whole
    // steps and gives 20, 29.9 ms has five and gives 50, and 400 ms stops at 60.
    const std::pair<double, int> cases[] = {{0.0, 20}, {14.9, 20}, {15.0, 30}, {29.9, 50}, {30.0, 60}, {400.0, 60}};
    for (const auto& [millis, expected] : cases)
        EXPECT_EQ(FaceDetectTransform::recommendInterval(millis), expected) << millis;
}

TEST(FaceDetectFaces, RectangleGrowsOverTheForeheadAndMovesUp) {
    // An upward shift of a tenth of the height follows the growth. For top 10 the box grows to row
    // 1 with height 109, and moving up by 10 would give -9, so it stops at 0 and keeps its height.
    const struct {
        bool aligned;
        float top;
        int expectedY;
        int expectedHeight;
    } cases[] = {
        {true, 200.f, 200 - 35 - 13, 135}, // grows by 35, then up by int(13.5)
        {true, 10.f, 0, 109},              // grows by 9 only, then clamped to row 0
        {true, 0.f, 0, 99},                // lands on row 1 and loses a row
        {false, 200.f, 190, 100},          // detection boxes only move up
    };
    for (const auto& c : cases) {
        _FaceInfo info;
        // The width is cut after the subtraction: 150.2 - 50.7 = 99.5 gives 99, while cutting both
        // edges first would give 100.
        info.alignBox = {50.7f, c.top, 150.2f, c.top + 100.f, 1.f, {}};
        info.landmarks = {{60.f, 70.f}};
        const _FaceData face = FaceDetectTransform::toFaceData(info, c.aligned, 77);
        EXPECT_EQ(face.x, 50);
        EXPECT_EQ(face.width, 99);
        EXPECT_EQ(face.y, c.expectedY) << c.top << " aligned " << c.aligned;
        EXPECT_EQ(face.height, c.expectedHeight) << c.top << " aligned " << c.aligned;
        EXPECT_EQ(face.trackId, -1);
        EXPECT_EQ(face.frameIndex, 77u);
        EXPECT_EQ(face.landmarks.size(), 1u);
    }
}

TEST_F(FaceDetectTransformTest, OneStartWorkerAtATimeUntilTheDetectorIsReady) {
    // The worker now blocks inside init, so all twenty steps below meet a start that is still
    // running.
    fake.gate.close();
    const TransformSettings settings = only("frame");
    for (uint64_t i = 0; i < 20; ++i) {
        // Set to true on each round, so the check below proves that process clears the flag even
        // without a detector.
        share.facesUpdated = true;
        EXPECT_FALSE(step(settings, i));
        EXPECT_FALSE(share.facesUpdated);
        EXPECT_TRUE(out.empty());
    }
    // The gate has to open before waitForWorker, which would otherwise never return.
    fake.gate.release();
    transform->waitForWorker();
    EXPECT_EQ(fake.created, 1);
    EXPECT_EQ(transform->state, tqlu::qlm::kStateWorkerFinished);
    EXPECT_EQ(lutransforms_test::CountContaining("FaceDetect Init Succeed."), 1);

    // Once set up, no worker starts again and frames are detected.
    EXPECT_FALSE(step(settings, 0));
    // Index 0 is a multiple of any interval, so this frame is due for detection.
    EXPECT_TRUE(share.facesUpdated);
    EXPECT_EQ(fake.created, 1);
}

// The failure is marked by the call itself, not inside its log line: with the library's
// logger below errors the start is still told and not tried on every frame.
TEST_F(FaceDetectTransformTest, AFailedSetUpIsMarkedWithTheLoggerBelowErrors) {
    // Stays in scope to the end of the test, so the logger is quiet during the failure and during
    // the steps after it.
    const lutransforms_test::LoggerBelowErrors quiet;
    fake.initFailures = 1;
    const TransformSettings settings = only("frame");
    initialise(settings);
    for (uint64_t i = 0; i < 10; ++i)
        step(settings, i);
    transform->waitForWorker();
    tqlu::qlm::StartFailure failure;
    EXPECT_TRUE(transform->takeStartFailure(failure));
    EXPECT_EQ(fake.created, 1);
}

// A failed set-up (a missing model) is tried again only when the feature is switched on
// anew, not on every frame; the host hears of it once, with the missing archives.
TEST_F(FaceDetectTransformTest, AFailedSetUpWaitsForTheSwitchAndIsReportedOnce) {
    fake.initFailures = 1;
    const TransformSettings settings = only("frame");
    initialise(settings);
    tqlu::qlm::StartFailure missing;
    // Taking the failure also clears it, which is why the next call returns false.
    ASSERT_TRUE(transform->takeStartFailure(missing));
    EXPECT_FALSE(transform->takeStartFailure(missing)) << "reported once";
    for (uint64_t i = 0; i < 30; ++i)
        step(settings, i);
    transform->waitForWorker();
    EXPECT_EQ(fake.created, 1) << "no attempt on the frames after a failure";
    EXPECT_EQ(lutransforms_test::CountContaining("FaceDetect Init failed."), 1);
    EXPECT_FALSE(share.facesUpdated);

    // Off and then on is what allows another attempt. The attempt itself starts in the next
    // process call, made by initialise.
    transform->onSwitchChanged(false);
    transform->onSwitchChanged(true);
    initialise(settings);
    EXPECT_EQ(fake.created, 2);
    step(settings, 0);
    EXPECT_TRUE(share.facesUpdated);
    // The second start succeeded, so there is nothing new to report.
    EXPECT_FALSE(transform->takeStartFailure(missing));
}

// Another feature that wants faces, switched on while the transform stays on for the
// first, is a switch of the user's too: one more attempt, and only one.
TEST_F(FaceDetectTransformTest, AFeatureSwitchedOnLaterTriesAFailedStartOnceMore) {
    // Two failures keep the second attempt from succeeding, so a third start would show up in the
    // created count.
    fake.initFailures = 2;
    TransformSettings settings = only("scene");
    initialise(settings);
    step(settings, 1);
    transform->waitForWorker();
    EXPECT_EQ(fake.created, 1);
    // Only the settings change and onSwitchChanged is not called, so the transform has to notice
    // the new feature by itself in process.
    settings.autoFrameSwitch = true;
    for (uint64_t i = 2; i < 10; ++i) {
        step(settings, i);
        // Waiting after every step gives an unwanted further start the chance to run and be
        // counted.
        transform->waitForWorker();
    }
    EXPECT_EQ(fake.created, 2);
    EXPECT_EQ(lutransforms_test::CountContaining("FaceDetect Init failed."), 2);
}

TEST_F(FaceDetectTransformTest, MissingLoggerGivesUpWithoutADetector) {
    // The transform keeps a pointer to log, so clearing the appender after construction still
    // takes effect.
    log.appender = nullptr;
    initialise(only("frame"));
    step(only("frame"), 1);
    transform->waitForWorker();
    EXPECT_EQ(fake.created, 0);
    // The exact list also shows that the second step does not repeat the message.
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"logParam is null."});
}

TEST_F(FaceDetectTransformTest, DestroyingWaitsForARunningWorker) {
    fake.gate.close();
    step(only("frame"), 0);
    // Another thread has to open the gate, because reset blocks this one until the worker is done.
    // The result is the same whichever of the two comes first.
    std::thread opener([this] { fake.gate.release(); });
    transform.reset(); // the worker finishes before the transform's memory goes
    opener.join();
    EXPECT_EQ(fake.created, 1);
}

TEST_F(FaceDetectTransformTest, DetectsOnIntervalFramesAndPublishesBothLists) {
    const TransformSettings framing = only("frame");
    initialise(framing);
    int detections = 0;
    for (uint64_t i = 0; i <= 120; ++i) {
        step(framing, i);
        // Framing has no wish of its own, so the recommended interval applies, and that starts at
        // 60.
        EXPECT_EQ(share.faceInterval, 60);
        detections += share.facesUpdated;
        // Frames 0, 60 and 120 are due, which makes the three detections counted below.
        EXPECT_EQ(share.facesUpdated, i % 60 == 0) << i;
    }
    EXPECT_EQ(detections, 3);
    EXPECT_EQ(fake.plainCalls, 3);
    ASSERT_EQ(share.faces.size(), 1u);
    const _FaceData& face = share.faces[0];
    // The detector's box starts at row 200 with height 100, and a plain detection box only moves
    // up by a tenth of that, to row 190.
    EXPECT_EQ((cv::Rect(face.x, face.y, face.width, face.height)), cv::Rect(100, 190, 80, 100));
    EXPECT_EQ(face.frameIndex, 120u);
    ASSERT_EQ(share.framedFaces.size(), 1u);
    EXPECT_EQ(share.framedFaces[0].y, face.y);
    EXPECT_EQ(share.framedFaces[0].landmarks, face.landmarks);

    const TransformSettings skin = only("skin");
    // Frame 121 is not a multiple of 60, but skin smoothing wants an interval of 1, so the change
    // of settings takes effect at once. It also switches to aligned detection with tracking.
    step(skin, 121);
    EXPECT_TRUE(share.facesUpdated);
    EXPECT_EQ(fake.alignedCalls, 1);
    EXPECT_TRUE(fake.lastTrack);
    EXPECT_TRUE(transform->alignFaces);
}

TEST_F(FaceDetectTransformTest, SizeChangeDropsThePublishedFaces) {
    const TransformSettings framing = only("frame");
    initialise(framing);
    step(framing, 0);
    ASSERT_EQ(share.faces.size(), 1u);
    frame = cv::Mat::zeros(360, 640, CV_8UC3);
    // Frame 1 is not due for detection, so the lists stay empty after the drop instead of being
    // filled again.
    step(framing, 1);
    EXPECT_TRUE(share.faces.empty());
    EXPECT_TRUE(share.framedFaces.empty());
    EXPECT_EQ(lutransforms_test::CountContaining("change resolution (1280,720) to (640,360)"), 1);
}

TEST_F(FaceDetectTransformTest, IntervalAdaptsOnceAfterFiveDetections) {
    fake.detectNanos = 16'000'000; // 16 ms
    const TransformSettings framing = only("frame");
    initialise(framing);
    uint64_t index = 0;
    // Detects on frames 0, 60, 120 and 180. Four measurements are not enough; the fifth, on frame
    // 240, brings the mean of 16 ms into use and gives 30.
    for (int detection = 0; detection < 4; ++detection, index += 60)
        step(framing, index);
    EXPECT_EQ(transform->recommendedInterval, 60);
    step(framing, index);
    EXPECT_EQ(transform->recommendedInterval, 30);
    EXPECT_EQ(lutransforms_test::CountContaining("Recommend Face Detection Interval:30"), 1);

    // Adapted once per reset: slower detections change nothing until switched on again.
    fake.detectNanos = 40'000'000;
    // Steps of 30 from frame 240 keep the index a multiple of the new interval, so each of these
    // frames is due.
    for (int detection = 0; detection < 5; ++detection)
        step(framing, index += 30);
    EXPECT_EQ(transform->recommendedInterval, 30);
    // Switching off does not release the recommendation: it is still 30 after five more steps and
    // changes only once the switch is on again.
    transform->onSwitchChanged(false);
    for (int detection = 0; detection < 5; ++detection)
        step(framing, index += 30);
    EXPECT_EQ(transform->recommendedInterval, 30);
    transform->onSwitchChanged(true);
    for (int detection = 0; detection < 5; ++detection)
        step(framing, index += 30);
    EXPECT_EQ(transform->recommendedInterval, 60);
}

TEST_F(FaceDetectTransformTest, CacheGenerationSetsUpATemporaryDetector) {
    const auto factory = [this](const _LogParam&) {
        ++fake.created;
        return std::make_shared<FakeDetector>(fake);
    };
    // Three runs follow: one that succeeds, one whose init fails and one without an appender. The
    // last stops before the factory, so two detectors are created in all.
    FaceDetectTransform::preGenerateCache(&log, factory);
    fake.initFailures = 1;
    FaceDetectTransform::preGenerateCache(&log, factory);
    log.appender = nullptr;
    FaceDetectTransform::preGenerateCache(&log, factory);
    EXPECT_EQ(fake.created, 2);
    // Every run logs its beginning, even the one without an appender, so that message comes three
    // times and the success once. Messages are collected by severity, so the order between info
    // and error lines is not checked.
    EXPECT_EQ(lutransforms_test::Messages(plog::info),
              (std::vector<std::string>{"Begin to gengrate facedet cache.", "Facedet preGenerateCache succesful.",
                                        "Begin to gengrate facedet cache.", "Begin to gengrate facedet cache."}));
    EXPECT_EQ(lutransforms_test::Messages(plog::error),
              (std::vector<std::string>{"Facedet preGenerateCache failed.", "logParam is null."}));
}

TEST_F(FaceDetectTransformTest, DebugOverlayShowsIntervalAndLatestDetection) {
    const TransformSettings skin = only("skin");
    initialise(skin);
    // Drops the items added while the detector was being set up, so the count below belongs to one
    // frame.
    share.debugItems.clear();
    step(skin, 5);
    ASSERT_EQ(share.debugItems.size(), 2u);
    EXPECT_EQ(share.debugItems[0].label, "Interval");
    // Shows the interval in force, 1 for skin smoothing, followed by the flags for alignment and
    // tracking. std::get throws if the item holds another type than a string.
    EXPECT_EQ(std::get<std::string>(share.debugItems[0].value), "1, align:1, track:1");
    EXPECT_EQ(std::get<std::string>(share.debugItems[1].value), "1 faces on frame 5");
}

} // namespace
