/*
 * Drives the lighting correction one step at a time: its tables, the fade between levels, the
 * low-light and skin-tone decisions, and then whole frames through process. The main fixture
 * replaces the start-up thread with a stored function, so a test picks the moment between "worker
 * launched" and "worker finished" and can look at the state in between. Most tests set the
 * transform's fields directly and call one method; the process tests need the tables first, either
 * from the stored worker or from a direct Start. The last fixture keeps the real thread, because
 * there the destructor's wait is what is tested.
 */
#include "auto_scene/auto_scene.h"
#include "lighting_test_support.h"
#include "support/log_capture.h"

#include "tqalgo/tq_face_seg.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <functional>
#include <memory>
#include <mutex>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::AutoScene;
using tqlu::qlm::TransformSettings;

// Holds one transform per test together with the settings and shared frame data that process
// takes.
class AutoSceneTest : public lutransforms_test::LoggedTest {
protected:
    // The function given to setSpawner captures this, so it counts launches and parks the worker
    // body in the fixture instead of running it. Until runPendingWorker is called the transform
    // believes that its worker is running.
    AutoSceneTest() {
        // The start-up runs when the test says so, never on its own thread.
        scene.startWorker.setSpawner([this](std::function<void()> body) {
            ++launches;
            pending = std::move(body);
        });
    }
    // The body is moved out and pending is cleared before it runs. A moved-from std::function has
    // an unspecified value, so without the reset a second call might pass the assertion with
    // nothing launched in between.
    void runPendingWorker() {
        ASSERT_TRUE(pending);
        auto body = std::move(pending);
        pending = nullptr;
        body();
    }
    // The table is one run of bytes ordered by level, then blur value, then pixel value: level 12,
    // blur 100, value 78 is at 12 * 65536 + 100 * 256 + 78 = 812110.
    uchar lutAt(int level, int g, int v) const { return scene.lut.ptr<uchar>()[level * 65536 + g * 256 + v]; }

    AutoScene scene;
    TransformSettings settings;
    _FrameShareData share;
    std::function<void()> pending;
    int launches = 0;
};

TEST_F(AutoSceneTest, TablesPassThroughTheControlPointsAndBlendByLevel) {
    scene.BuildTable();
    const struct {
        const std::vector<uchar>& table;
        int in, out;
    } points[] = {{scene.brightTable, 61, 153}, {scene.brightTable, 153, 240}, {scene.toneTable, 78, 73},
                  {scene.toneTable, 177, 182},  {scene.darkTable, 102, 51},    {scene.darkTable, 170, 130},
                  {scene.brightTable, 0, 0},    {scene.toneTable, 255, 255},   {scene.darkTable, 255, 255}};
    // These are the fixed points of the three curves; other tests rely on the tone pair 78 to 73
    // and 177 to 182 for their expected pixels.
    for (const auto& p : points)
        EXPECT_EQ(p.table[p.in], p.out) << p.in;
    // Level 12 ignores the blur and is the plain tone curve. Level 0 depends on it fully: bright
    // curve at blur 0, tone curve at 200, dark curve at 255.
    for (int v : {0, 40, 78, 177, 230}) {
        SCOPED_TRACE(v);
        for (int g : {0, 100, 255})
            EXPECT_EQ(lutAt(12, g, v), scene.toneTable[v]);
        EXPECT_EQ(lutAt(0, 0, v), scene.brightTable[v]);
        EXPECT_EQ(lutAt(0, 200, v), scene.toneTable[v]);
        EXPECT_EQ(lutAt(0, 255, v), scene.darkTable[v]);
    }
    // Dark surroundings lift, bright ones lower.
    EXPECT_GT(lutAt(0, 0, 60), 60);
    EXPECT_LT(lutAt(0, 255, 150), 150);
}

// Checks the lookup with the real tables, where the blur plane either must not matter (level 12)
// or picks the curve (level 0).
TEST_F(AutoSceneTest, AppliedTableMatchesTheToneCurves) {
    scene.BuildTable();
    cv::Mat picture = lighting_test::RandomPicture({9, 5}, CV_8UC3, 3);
    const cv::Mat original = picture.clone();
    scene.blur = lighting_test::RandomPicture(picture.size(), CV_8UC1, 4);
    // Both levels are 12 with weights 1 and 0, so the random blur plane has no influence and the
    // tone curve alone decides.
    scene.LACE_LUT(picture, 1.0f, 0.0f, 12, 12);
    for (int x = 0; x < picture.cols; ++x)
        ASSERT_EQ(picture.at<cv::Vec3b>(2, x)[0], scene.toneTable[original.at<cv::Vec3b>(2, x)[0]]);

    // LACE_LUT writes into its picture, so the second half needs the untouched pixels again.
    picture = original.clone();
    // Blur 0 at level 0 selects the bright curve; the expected value is then a quarter bright and
    // three quarters tone, cut down to a whole number.
    scene.blur.setTo(0);
    scene.LACE_LUT(picture, 0.25f, 0.75f, 0, 12);
    const int v = original.at<cv::Vec3b>(1, 1)[2];
    EXPECT_EQ(picture.at<cv::Vec3b>(1, 1)[2],
              static_cast<int>(scene.brightTable[v] * 0.25f + scene.toneTable[v] * 0.75f));
}

// The target level is highest for a face of middle brightness and falls towards both ends: a mean
// of 50 gives 4, 127 and 130 give 12, 200 gives 6, and 14 and 255 give 0.
TEST_F(AutoSceneTest, BackLightTargetFollowsTheFaceBrightness) {
    const std::pair<int, int> cases[] = {{50, 4}, {127, 12}, {130, 12}, {200, 6}, {255, 0}, {14, 0}, {3, 0}};
    for (auto [mean, level] : cases) {
        // Each case needs its own transform, because a second call on the same one would advance
        // the fade that the first call set up.
        AutoScene fresh;
        fresh.faceMean = mean;
        fresh.updateLaceLevel();
        EXPECT_EQ(fresh.laceLevelNext, level) << mean;
        EXPECT_EQ(fresh.laceLevel, 12) << "the fade starts on the next frame";
    }
}

TEST_F(AutoSceneTest, LevelChangeFadesOverTwentyFrames) {
    // A mean of 50 sets the target to 4. This first call only chooses the target; the weights
    // start to move with the next one.
    scene.faceMean = 50;
    scene.updateLaceLevel();
    for (int frame = 1; frame < 20; ++frame) {
        // Each call moves a twentieth of the weight from the old level to the new: at frame 5 the
        // weights are 0.75 and 0.25. The level itself stays 12 until the fade is complete.
        scene.updateLaceLevel();
        ASSERT_FLOAT_EQ(scene.itpNext, frame / 20.0f) << frame;
        ASSERT_FLOAT_EQ(scene.itpOld, 1.0f - frame / 20.0f);
        ASSERT_EQ(scene.laceLevel, 12);
    }
    // The twentieth step makes the target the current level and puts the counter and weights back,
    // so the next fade starts from 1 and 0.
    scene.updateLaceLevel();
    EXPECT_EQ(scene.laceLevel, 4);
    EXPECT_EQ(scene.itpCount, 0);
    EXPECT_FLOAT_EQ(scene.itpOld, 1.0f);
    EXPECT_FLOAT_EQ(scene.itpNext, 0.0f);
}

// The decision has a dead band: with a face, a frame mean of 60 keeps level 5 if the strength is
// already 7 but does not switch it on from 0. Without a face the count of faceless frames matters
// too: a mean of 45 after three of them gives 5, while even 30 after two stays at 12.
TEST_F(AutoSceneTest, LowLightThresholdsDependOnFacesInView) {
    const std::vector<_FaceData> faces(1), none;
    const struct {
        bool withFaces;
        int noFaceCount, frameMean, startStrength, levelNext;
    } cases[] = {{true, 0, 30, 0, 5},  {true, 0, 60, 7, 5},   {true, 0, 60, 0, 12},  {true, 0, 120, 7, 12},
                 {false, 3, 45, 0, 5}, {false, 2, 30, 0, 12}, {false, 5, 101, 7, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withFaces << " " << c.noFaceCount << " " << c.frameMean);
        AutoScene fresh;
        fresh.noFaceCount = c.noFaceCount;
        fresh.frameMean = c.frameMean;
        fresh.lowlightStrength = c.startStrength;
        fresh.decideLowlight(c.withFaces ? faces : none);
        EXPECT_EQ(fresh.lowlightLevelNext, c.levelNext);
    }
}

TEST_F(AutoSceneTest, SkinToneChoosesTheNearestReferenceWithDebouncing) {
    // OpenCV's 8-bit Lab stores a and b with 128 added, so 148 means 20. The very first
    // measurement is taken at once, without the debouncing that follows.
    scene.updateSkinTone({100, 148, 148, 0});
    EXPECT_EQ(scene.currentRef, 1);
    EXPECT_FLOAT_EQ(scene.shiftATarget, 1.0f);
    EXPECT_FLOAT_EQ(scene.shiftBTarget, -4.0f);

    // Reference 6 (a 4, b 17) must win four measurements before it is taken.
    for (int i = 0; i < 3; ++i) {
        // 132 and 145 are a 4 and b 17, exactly reference 6, yet three such measurements leave
        // reference 1 in place.
        scene.updateSkinTone({100, 132, 145, 0});
        EXPECT_EQ(scene.currentRef, 1) << i;
    }
    scene.updateSkinTone({100, 132, 145, 0});
    EXPECT_EQ(scene.currentRef, 6);

    // No measurement while a fade runs, none without skin pixels.
    scene.laceLevelNext = 3;
    // The target level 3 differs from the current 12, which counts as a running fade, so this
    // measurement is dropped.
    scene.updateSkinTone({100, 148, 148, 0});
    scene.laceLevelNext = 12;
    // A first component of 0 stands for a mean without skin pixels. The target shift checked next
    // is still the one from reference 6: 4 wanted, 4 measured, so 0.
    scene.updateSkinTone({0, 148, 148, 0});
    EXPECT_FLOAT_EQ(scene.shiftATarget, 4.0f - 4.0f);
}

TEST_F(AutoSceneTest, FirstFrameStartsTheWorkerThenFramesAreCorrected) {
    cv::Mat frame(6, 10, CV_8UC3, cv::Scalar(78, 78, 177)), out;
    // The frame that launches the worker gets no output, and neither does the next, as the tables
    // do not exist yet.
    EXPECT_FALSE(scene.process(frame, out, settings, share));
    EXPECT_FALSE(scene.process(frame, out, settings, share));
    EXPECT_EQ(launches, 1) << "one start-up worker at a time";
    runPendingWorker();
    // The tests' library has no logger for the algorithm modules: the tables come anyway.
    EXPECT_EQ(lutransforms_test::CountContaining("logParam is null."), 1);
    EXPECT_TRUE(scene.tablesReady);
    EXPECT_FALSE(scene.faceSegReady);

    // The input uses two control points of the tone curve, 78 and 177, so the expected pixel
    // follows from level 12 without any blending.
    ASSERT_TRUE(scene.process(frame, out, settings, share));
    EXPECT_EQ(out.at<cv::Vec3b>(3, 4), cv::Vec3b(73, 73, 182));
    EXPECT_EQ(scene.state, tqlu::qlm::kStateProcessing);

    // Input and output must be of the same kind; a cv::Mat with a cv::UMat output is logged and
    // then raised as an exception.
    cv::UMat wrongKind;
    EXPECT_THROW(scene.process(frame, wrongKind, settings, share), cv::Exception);
    EXPECT_EQ(lutransforms_test::CountContaining("output should be cv::Mat, not cv::UMat"), 1);
}

// A worker that is still running keeps showing 5: the host's end-of-stream wait
// must see it whatever the stream calls write meanwhile.
TEST_F(AutoSceneTest, RunningWorkerStaysVisibleThroughStreamCalls) {
    settings.autoSceneColorCorrection = true;
    cv::Mat frame(6, 10, CV_8UC3, cv::Scalar(78, 78, 177)), out;
    EXPECT_FALSE(scene.process(frame, out, settings, share));
    EXPECT_EQ(scene.state, tqlu::qlm::kStateWorkerRunning);
    EXPECT_FALSE(scene.process(frame, out, settings, share));
    EXPECT_EQ(scene.state, tqlu::qlm::kStateWorkerRunning) << "the cache flag reload keeps 5";
    // At other times these two calls write their own states (stream ended, cache not ready). While
    // the worker runs they must leave the state alone, or a reader would take the worker for
    // finished.
    scene.onEndStreaming();
    scene.onBeginStreaming(settings, share);
    EXPECT_EQ(scene.state, tqlu::qlm::kStateWorkerRunning);
    EXPECT_FALSE(scene.cacheReady);
    // Only the end of the worker moves the state on; after that onBeginStreaming may write it
    // again.
    runPendingWorker();
    EXPECT_EQ(scene.state, tqlu::qlm::kStateWorkerFinished);
    scene.onBeginStreaming(settings, share);
    EXPECT_EQ(scene.state, tqlu::qlm::kStateCacheNotReady);
}

// Only the skin tone waits for the face segmenter: the rest of the correction goes on.
TEST_F(AutoSceneTest, SkinToneWaitsForTheFaceSegmenterWhileTheCorrectionGoesOn) {
    // Start is called directly and not through the spawner, so launches stays 0 and the launch
    // counted below is the one that process makes for the face segmenter.
    scene.Start();
    ASSERT_TRUE(scene.tablesReady);
    settings.autoSceneColorCorrection = true;
    cv::Mat frame(6, 10, CV_8UC3, cv::Scalar(78, 78, 177)), out;
    ASSERT_TRUE(scene.process(frame, out, settings, share));
    EXPECT_EQ(out.at<cv::Vec3b>(3, 4), cv::Vec3b(73, 73, 182)) << "corrected without the skin tone";
    EXPECT_EQ(launches, 1) << "the face segmenter is started";
    EXPECT_FALSE(scene.skinToneMode);
}

// A failed segmentation hands back the colour crop instead of a mask; the mean
// must not be taken with it.
TEST_F(AutoSceneTest, FailedSegmentationKeepsTheLastSkinMean) {
    scene.Start();
    // The segmenter is constructed but given no model, and the ready flag is forced, so process
    // enters the skin-tone path and the segmentation itself fails there.
    scene.faceSegmenter = std::make_shared<TQFaceSeg>();
    scene.faceSegReady = true;
    // A recognisable mean: were the colour crop averaged by mistake, these small values would be
    // overwritten.
    scene.skinMean = {1, 2, 3, 0};
    settings.autoSceneColorCorrection = true;
    share.facesUpdated = true;
    _FaceData face;
    face.x = 10, face.y = 10, face.width = 20, face.height = 20;
    share.framedFaces = {face};
    cv::Mat frame(48, 64, CV_8UC3, cv::Scalar(90, 120, 160)), out;
    ASSERT_TRUE(scene.process(frame, out, settings, share));
    EXPECT_EQ(scene.skinMean, cv::Scalar(1, 2, 3, 0));
    EXPECT_EQ(out.size(), frame.size());
}

TEST_F(AutoSceneTest, OpenCLFramesMatchTheCpuFrames) {
    if (!lighting_test::SelectCpuOpenCL())
        GTEST_SKIP() << "no OpenCL device";
    settings.sysInfo.bUseOpenCL = true;
    const cv::Mat frame = lighting_test::RandomPicture({37, 21}, CV_8UC3, 5);
    cv::UMat gpuOut;
    // Only launches the worker; the tables are built by the pending body on the next line.
    EXPECT_FALSE(scene.process(frame.getUMat(cv::ACCESS_READ), gpuOut, settings, share));
    runPendingWorker();
    ASSERT_TRUE(scene.tablesReady);

    for (bool skinTone : {false, true}) {
        SCOPED_TRACE(skinTone);
        settings.autoSceneColorCorrection = skinTone;
        scene.faceSegReady = skinTone; // no segmentation runs: no face is in view
        // The CPU half of the previous round switched this off, so it is set again for each round.
        settings.sysInfo.bUseOpenCL = true;
        cv::UMat gpuIn = frame.getUMat(cv::ACCESS_READ).clone();
        ASSERT_TRUE(scene.process(gpuIn, gpuOut, settings, share));
        settings.sysInfo.bUseOpenCL = false;
        cv::Mat cpuIn = frame.clone(), cpuOut;
        ASSERT_TRUE(scene.process(cpuIn, cpuOut, settings, share));
        // The Lab conversions of the two forms may differ by one step.
        EXPECT_LE(cv::norm(cpuOut, gpuOut.getMat(cv::ACCESS_READ), cv::NORM_INF), skinTone ? 2 : 0);
    }
}

TEST_F(AutoSceneTest, EndOfStreamResetsFadesAndSkinChoiceOnly) {
    // Puts the transform in the middle of both fades, with a skin reference chosen, so that each
    // reset is visible.
    scene.laceLevel = 3, scene.laceLevelNext = 5, scene.itpCount = 7, scene.itpNext = 0.4f;
    scene.lowlightLevel = 5, scene.itpCountLow = 2;
    scene.shiftA = 2.0f, scene.currentRef = 4, scene.firstMeasurement = false, scene.noFaceCount = 8;
    // These two are measurements and not fade state; they must outlive the stream's end.
    scene.faceMean = 60, scene.lowlightStrength = 7;
    scene.onEndStreaming();
    EXPECT_EQ(scene.laceLevel, 12);
    EXPECT_EQ(scene.laceLevelNext, 12);
    EXPECT_EQ(scene.itpCount, 0);
    EXPECT_FLOAT_EQ(scene.itpOld, 1.0f);
    EXPECT_EQ(scene.lowlightLevel, 12);
    EXPECT_EQ(scene.itpCountLow, 0);
    EXPECT_FLOAT_EQ(scene.shiftA, 0.0f);
    EXPECT_EQ(scene.currentRef, 0);
    EXPECT_TRUE(scene.firstMeasurement);
    EXPECT_EQ(scene.noFaceCount, 0);
    EXPECT_EQ(scene.faceMean, 60);
    EXPECT_EQ(scene.lowlightStrength, 7);
    EXPECT_EQ(scene.state, tqlu::qlm::kStateStreamEnded);
}

TEST_F(AutoSceneTest, LargestFaceDecidesTheMeasuredRegion) {
    // Dark picture with a bright lower right quarter: the mean of 200 comes out only if the
    // measured region lies wholly inside that quarter.
    cv::Mat gray(100, 100, CV_8UC1, cv::Scalar(10));
    gray(cv::Rect(50, 50, 50, 50)).setTo(200);
    _FaceData small, large;
    small.x = 0, small.y = 0, small.width = 10, small.height = 10;
    large.x = 60, large.y = 60, large.width = 50, large.height = 50; // reaches past the picture
    // The region starts 10 pixels inside the larger face's corner, at 70, and ends at the
    // picture's edge, 100, although the face reaches to 110.
    scene.analyseFaces(gray, {small, large});
    EXPECT_EQ(scene.faceRect, cv::Rect(70, 70, 30, 30));
    EXPECT_EQ(scene.faceMean, 200);
    scene.analyseFaces(gray, {});
    EXPECT_EQ(scene.noFaceCount, 1);
}

// The start-up worker runs on its own thread and writes into the transform: the
// transform waits for it when it goes, so the worker never writes freed memory.
class AutoSceneLifetimeTest : public lutransforms_test::LoggedTest {
protected:
    // The OpenCL runtime's compiler (PoCL) replaces the signal stack of a thread that
    // builds a kernel, which AddressSanitizer cannot release when that thread ends; the
    // worker's lifetime does not depend on OpenCL, so this program runs without it.
    void SetUp() override {
        LoggedTest::SetUp();
        ::setenv("OPENCV_OPENCL_RUNTIME", "disabled", 1);
    }
};

TEST_F(AutoSceneLifetimeTest, DestroyingTheTransformWaitsForItsStartUpWorker) {
    TransformSettings settings;
    _FrameShareData share;
    cv::Mat frame(6, 10, CV_8UC3, cv::Scalar(78, 78, 177)), out;
    auto scene = std::make_unique<AutoScene>();
    {
        // The worker waits at its start until the transform is about to go.
        const std::lock_guard hold(AutoScene::startLock());
        // The worker blocks on the lock held by this scope, so the running state can be checked
        // without a race.
        EXPECT_FALSE(scene->process(frame, out, settings, share));
        EXPECT_EQ(scene->state, tqlu::qlm::kStateWorkerRunning);
    }
    // This must come after the lock is released: the destructor waits for the worker and the
    // worker waits for the lock, so destroying inside the scope would never return.
    scene.reset(); // the worker is building this object's tables now
    EXPECT_EQ(lutransforms_test::CountContaining("Init succeed: OpenCL disabled"), 1) << "the worker ran to its end";
}

} // namespace
