/*
 * Tests the two halves of keystone correction, which meet in the shared frame data: Keystone looks
 * for a document and keeps its corners there, and KeystoneTransform warps the frame by those
 * corners. The correction moves its corners on damped springs, so its tests run on a hand-set
 * clock and compare pictures after a number of frames. Keystone loads its detector on a start-up
 * worker that needs a static lock, and tests take that lock to hold the worker still.
 * keystoneWaitStart makes a frame wait for the worker instead, so that the outcome can be checked
 * at once.
 */
#include "keystone/keystone.h"
#include "keystone/keystone_transform.h"
#include "support/log_capture.h"
#include "support/model_app.h"
#include "support/quiet_logger.h"

#include "tqalgo/tq_keystone.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <memory>
#include <mutex>
#include <optional>

namespace {

using tqlu::qlm::_FrameShareData;
using tqlu::qlm::Keystone;
using tqlu::qlm::KeystoneTransform;
using tqlu::qlm::TransformSettings;

// A grid, so that any warp shows.
cv::Mat gridFrame() {
    cv::Mat frame(180, 320, CV_8UC3, cv::Scalar(40, 40, 40));
    for (int x = 0; x < frame.cols; x += 16)
        cv::line(frame, {x, 0}, {x, frame.rows - 1}, cv::Scalar(255, 200, 0), 2);
    for (int y = 0; y < frame.rows; y += 16)
        cv::line(frame, {0, y}, {frame.cols - 1, y}, cv::Scalar(0, 200, 255), 2);
    return frame;
}

// Top right, top left, bottom left, bottom right: the order that orderCorners produces and that
// the springs follow.
const std::vector<cv::Point2f> kDocument = {{280, 30}, {50, 20}, {30, 160}, {300, 150}};

double meanDifference(const cv::Mat& a, const cv::Mat& b) {
    // The mean absolute difference per channel value, in grey levels, so the limits in the tests
    // do not depend on the picture size.
    return cv::norm(a, b, cv::NORM_L1) / static_cast<double>(a.total() * a.channels());
}

class KeystoneTransformTest : public lutransforms_test::LoggedTest {
protected:
    // The clock reads now through this, so time stands still except where frame moves it, and the
    // springs take the same steps on a slow machine as on a fast one.
    KeystoneTransformTest() : correction([this] { return now; }) {
        TransformSettings settings;
        correction.onBeginStreaming(settings, share);
    }
    // One frame 33 ms after the end of the last one.
    cv::Mat frame(const cv::Mat& in) {
        now += 33'000'000;
        cv::Mat out;
        EXPECT_TRUE(correction.process(in, out, TransformSettings{}, share));
        return out;
    }

    int64_t now = 1'000'000'000;
    KeystoneTransform correction;
    _FrameShareData share;
    const cv::Mat grid = gridFrame();
};

TEST_F(KeystoneTransformTest, UsableQuadrilaterals) {
    const struct {
        std::vector<cv::Point2f> corners;
        bool usable;
    } cases[] = {
        {kDocument, true},
        {{{280, 30}, {0, 0}, {0, 0}, {300, 150}}, false}, // two corners at the origin
        {{{280, 30}, {0, 0}, {30, 160}, {300, 150}}, true},
        {{{10, 10}, {11, 10}, {11, 11}, {10, 11}}, false}, // too small to warp
        {{{280, 30}, {50, 20}, {30, 160}}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeystoneTransform::isUsableQuad(c.corners), c.usable) << c.corners.size();
}

TEST_F(KeystoneTransformTest, CornersAreOrderedTopRightFirstAnticlockwise) {
    // The same four points in the order bottom left, top right, bottom right, top left; sorting
    // must restore kDocument exactly.
    std::vector<cv::Point2f> shuffled = {kDocument[2], kDocument[0], kDocument[3], kDocument[1]};
    KeystoneTransform::orderCorners(shuffled);
    EXPECT_EQ(shuffled, kDocument);
}

TEST_F(KeystoneTransformTest, WithoutCornersTheFramePassesThroughTheFullFrameWarp) {
    for (int i = 0; i < 3; ++i) {
        const cv::Mat out = frame(grid);
        ASSERT_EQ(out.size(), grid.size());
        EXPECT_LT(meanDifference(out, grid), 1.0);
    }
    // Corner n keeps x in spring 2n and y in spring 2n + 1. Spring 0 is the x of the top-right
    // corner, the width 320, and spring 5 the y of the bottom-left one, the height 180.
    EXPECT_FLOAT_EQ(correction.cornerSprings[0]->value, 320.f);
    EXPECT_FLOAT_EQ(correction.cornerSprings[5]->value, 180.f);
}

TEST_F(KeystoneTransformTest, CorrectionGlidesFromTheFullFrameOntoTheDocument) {
    share.keystoneCorners = kDocument;
    cv::Mat target;
    TQKeystone::KstTransform(grid, kDocument, false, target);
    // Makes sure that the warped and the plain grid differ clearly; otherwise the small limits
    // below would prove nothing.
    ASSERT_GT(meanDifference(target, grid), 10.0);

    // The first frame has no interval yet: the springs stay on the frame corners.
    EXPECT_LT(meanDifference(frame(grid), grid), 1.0);
    // The second frame brings the first interval of 33 ms, so the corner has left 320 but is still
    // short of 280.
    cv::Mat out = frame(grid);
    const float afterOneStep = correction.cornerSprings[0]->value; // x of the top-right corner
    EXPECT_LT(afterOneStep, 320.f);
    EXPECT_GT(afterOneStep, 280.f);
    for (int i = 0; i < 90; ++i) // about three seconds
        out = frame(grid);
    EXPECT_NEAR(correction.cornerSprings[0]->value, 280.f, 0.5f);
    EXPECT_NEAR(correction.cornerSprings[2]->value, 50.f, 0.5f);
    EXPECT_LT(meanDifference(out, target), 2.0);

    // The document is lost: back to the full frame.
    share.keystoneCorners.clear();
    // With no corners the springs head back to the frame's own corners, again over about three
    // seconds.
    for (int i = 0; i < 90; ++i)
        out = frame(grid);
    EXPECT_LT(meanDifference(out, grid), 1.0);
}

TEST_F(KeystoneTransformTest, UnusableListPassesTheFrameUncorrected) {
    share.keystoneCorners = kDocument;
    // Twenty frames, about 0.66 s, bring the springs well away from the frame corners, so that
    // their way back can be seen.
    for (int i = 0; i < 20; ++i)
        frame(grid);
    ASSERT_LT(correction.cornerSprings[0]->value, 300.f);
    share.keystoneCorners = {{280, 30}, {0, 0}, {0, 0}, {300, 150}};
    // Two corners at the origin make the list unusable. The output must equal the input exactly
    // from the first such frame, although the springs are still on their way back: they move, but
    // no warp is applied.
    for (int i = 0; i < 90; ++i)
        ASSERT_EQ(cv::norm(frame(grid), grid, cv::NORM_INF), 0) << i;
    EXPECT_NEAR(correction.cornerSprings[0]->value, 320.f, 0.5f) << "the springs went back to the frame corners";
}

TEST_F(KeystoneTransformTest, SwitchingResetsTheSpringsToTheFullFrame) {
    share.keystoneCorners = kDocument;
    for (int i = 0; i < 30; ++i)
        frame(grid);
    // The document's corners stay in the share, so without a reset the next frame would still be
    // warped. After it, the first frame has no interval, and the springs stay at 320 and 0.
    correction.onSwitchChanged(false);
    correction.onSwitchChanged(true);
    EXPECT_TRUE(correction.firstFrame);
    EXPECT_LT(meanDifference(frame(grid), grid), 1.0);
    EXPECT_FLOAT_EQ(correction.cornerSprings[0]->value, 320.f);
    EXPECT_FLOAT_EQ(correction.cornerSprings[2]->value, 0.f);
}

class KeystoneDetectionTest : public lutransforms_test::LoggedTest {
protected:
    Keystone keystone;
    TransformSettings settings;
    _FrameShareData share;
    const cv::Mat grid = gridFrame();
    cv::Mat out;
};

TEST_F(KeystoneDetectionTest, FrameBeforeTheModelStartsOneWorkerAndPublishesNothing) {
    // Makes process wait for the worker, which is why no thread is left when the call returns and
    // the state can be checked without a race.
    settings.keystoneWaitStart = true;
    share.keystoneCorners = kDocument;
    EXPECT_FALSE(keystone.process(grid, out, settings, share));
    EXPECT_FALSE(keystone.initialised);
    EXPECT_FALSE(keystone.startWorker.hasThread());
    EXPECT_EQ(keystone.state, tqlu::qlm::kStateWorkerFinished);
    // The tests' library has no logger for the algorithm modules.
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"logParam is null."});
    EXPECT_FALSE(share.keystoneUpdated);
    EXPECT_FALSE(share.keystoneFound);
    // A start that fails must leave the corners from earlier frames as they were.
    EXPECT_EQ(share.keystoneCorners, kDocument);
    EXPECT_TRUE(out.empty());
}

TEST_F(KeystoneDetectionTest, DetectionRunsOnEveryIntervalthFrame) {
    // A module that never initialised: every detection fails and leaves the corners.
    keystone.detector = std::make_shared<TQKeystone>();
    // Set by hand so that process takes the detector above and starts no worker.
    keystone.initialised = true;
    const struct {
        int interval;
        std::vector<uint64_t> detections;
    } cases[] = {{15, {0, 15, 30}}, {0, {}}, {1, {}}};
    // Interval 15 detects on frames 0, 15 and 30. An empty list stands for every frame, which is
    // what intervals 0 and 1 both give.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        share.keystoneInterval = c.interval;
        for (uint64_t index = 0; index <= 30; ++index) {
            share.frameIndex = index;
            share.keystoneFound = false;
            EXPECT_FALSE(keystone.process(grid, out, settings, share));
            const bool expected = c.detections.empty() ||
                                  std::find(c.detections.begin(), c.detections.end(), index) != c.detections.end();
            ASSERT_EQ(share.keystoneUpdated, expected) << index;
        }
    }
    share.keystoneInterval = 15;
    share.frameIndex = 45;
    // The detection on frame 45 fails too and leaves these corners alone, so keystoneFound comes
    // out true from the corners and not from the detector's result.
    share.keystoneCorners = kDocument;
    share.debugItems.clear();
    keystone.process(grid, out, settings, share);
    EXPECT_TRUE(share.keystoneFound) << "recomputed from what the corners hold";
    ASSERT_EQ(share.debugItems.size(), 1u);
    EXPECT_EQ(share.debugItems[0].label, "Kst cost:");
    EXPECT_EQ(std::get<std::string>(share.debugItems[0].value).back(), ')');
    EXPECT_TRUE(out.empty()) << "the picture is never written";
}

TEST_F(KeystoneDetectionTest, EnableRules) {
    EXPECT_FALSE(keystone.isEnabled(settings, share));
    settings.keystoneSwitch = true;
    EXPECT_TRUE(keystone.isEnabled(settings, share));
    settings.keystoneStatus = 0;
    EXPECT_FALSE(keystone.isEnabled(settings, share));
    KeystoneTransform correction;
    EXPECT_FALSE(correction.isEnabled(settings, share));
    // The correction has its own switch and goes on while keystoneStatus is still 0.
    settings.keystoneTransformSwitch = true;
    EXPECT_TRUE(correction.isEnabled(settings, share));
}

// The start-up worker writes into the transform until its last statement: the
// transform waits for it when it goes, so the worker never writes freed memory.
TEST_F(KeystoneDetectionTest, DestroyingTheTransformWaitsForItsStartUpWorker) {
    auto detection = std::make_unique<Keystone>();
    {
        // The worker waits at its start until the transform is about to go.
        const std::lock_guard hold(Keystone::startLock());
        EXPECT_FALSE(detection->process(grid, out, settings, share));
        EXPECT_EQ(detection->state, tqlu::qlm::kStateWorkerRunning);
    }
    // The lock has to be free by now: the destructor waits for the worker, and the worker waits
    // for the lock, so resetting inside the block above would never return.
    detection.reset();
    EXPECT_EQ(lutransforms_test::Messages(plog::error), std::vector<std::string>{"logParam is null."})
        << "the worker ran to its end";
}

// A worker that is still running keeps showing 5 through the stream calls, so the
// host's end-of-stream wait sees it.
TEST_F(KeystoneDetectionTest, RunningWorkerStaysVisibleThroughStreamCalls) {
    // A unique_lock, because the test must let go midway: waiting for the worker with the lock
    // held would deadlock.
    std::unique_lock hold(Keystone::startLock());
    EXPECT_FALSE(keystone.process(grid, out, settings, share));
    keystone.onEndStreaming();
    EXPECT_EQ(keystone.state, tqlu::qlm::kStateWorkerRunning);
    keystone.onBeginStreaming(settings, share);
    EXPECT_EQ(keystone.state, tqlu::qlm::kStateWorkerRunning);
    hold.unlock();
    keystone.startWorker.wait();
    EXPECT_EQ(keystone.state, tqlu::qlm::kStateWorkerFinished);
    // Once the worker has finished, the start of a stream does reset the state.
    keystone.onBeginStreaming(settings, share);
    EXPECT_EQ(keystone.state, tqlu::qlm::kStateCacheNotReady);
}

// Without its model archive the detection's start fails and is told, also with the
// library's logger below errors (the failure is not marked inside its log line); it is
// tried again only when the switch goes on anew.
class KeystoneWithoutModelTest : public lutransforms_test::ModelAppTest {};

TEST_F(KeystoneWithoutModelTest, AFailedStartIsToldOnceAndMarkedWithTheLoggerBelowErrors) {
    for (bool quietLogger : {false, true}) {
        SCOPED_TRACE(quietLogger);
        // Lives for one pass of the loop and is made before the transform, so the logger setting
        // outlasts it.
        std::optional<lutransforms_test::LoggerBelowErrors> quiet;
        if (quietLogger)
            quiet.emplace();
        Keystone keystone;
        _FrameShareData share;
        // Each attempt ends within its process call, so the failure can be taken right after the
        // frames.
        settings.keystoneWaitStart = true;
        const cv::Mat grid = gridFrame();
        cv::Mat out;
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(keystone.process(grid, out, settings, share));
        tqlu::qlm::StartFailure failure;
        ASSERT_TRUE(keystone.takeStartFailure(failure));
        EXPECT_EQ(failure.missingArchives, std::vector<std::string>{"models/kst/TQKeystone.edat"});
        // Taking a failure clears it, so a second one here would mean that a later frame had tried
        // again.
        EXPECT_FALSE(keystone.takeStartFailure(failure)) << "one attempt for ten frames";
        keystone.onSwitchChanged(true);
        EXPECT_FALSE(keystone.process(grid, out, settings, share));
        EXPECT_TRUE(keystone.takeStartFailure(failure)) << "switched on anew, tried and told again";
    }
}

} // namespace
