// Tracking mode: when the detector runs, what carries over between frames, and
// what a failing stage leaves behind.
#include "faceda_fixture.h"

#include <gmock/gmock.h>

namespace faceda_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TrackScheduleTest : public ScriptedDATest {
protected:
    void SetUp() override {
        ScriptedDATest::SetUp();
        ASSERT_TRUE(InitScripted());
    }
    const cv::Mat m_still = Grey(640, 480, 50);
};

TEST_F(TrackScheduleTest, StillSceneDetectsOnceEveryThirtyOneCalls) {
    std::vector<int> detectedOn;
    for (int call = 1; call <= 70; ++call) {
        const int before = DetectorRuns();
        ASSERT_TRUE(Track(m_still)) << "call " << call;
        if (DetectorRuns() > before)
            detectedOn.push_back(call);
        EXPECT_EQ(m_da.FrameCount(), call % 31) << "call " << call;
    }
    EXPECT_THAT(detectedOn, ElementsAre(1, 31, 62));
    // The aligner runs on every face of every call.
    EXPECT_EQ(AlignerRuns(), 70);
}

TEST_F(TrackScheduleTest, TrackedBoxesFollowTheLandmarks) {
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_still, faces, true));
    ASSERT_EQ(faces.size(), 1u);
    // Crop (280, 180, 140, 140) with border 100: points at 20 and 120 of the crop.
    EXPECT_BOX(faces[0].detBox, 200, 100, 300, 200);
    EXPECT_BOX(faces[0].extendBox, 180, 80, 320, 220);
    EXPECT_THAT(faces[0].landmarks, ElementsAre(cv::Point2f(200, 100), cv::Point2f(300, 100), cv::Point2f(250, 150),
                                                cv::Point2f(200, 200), cv::Point2f(300, 200)));
    EXPECT_BOX(faces[0].alignBox, 200, 100, 301, 201);
    // Landmark rectangle (200, 100, 301, 201) smoothed against the detected box.
    ASSERT_EQ(m_da.TrackedBoxes().size(), 1u);
    EXPECT_BOX(m_da.TrackedBoxes()[0], 200, 100, 300.3f, 200.3f);
    EXPECT_FLOAT_EQ(m_da.TrackedBoxes()[0].score, 0.9f);

    // The next call aligns the tracked box without detecting.
    ASSERT_TRUE(m_da.Process(m_still, faces, true));
    EXPECT_EQ(DetectorRuns(), 1);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_BOX(faces[0].detBox, 200, 100, 300.3f, 200.3f);
    EXPECT_EQ(m_da.LastFaces().size(), 1u);
}

TEST_F(TrackScheduleTest, SceneChangeDetectsWithoutRestartingTheCount) {
    ASSERT_TRUE(Track(m_still));
    ASSERT_TRUE(Track(m_still));
    EXPECT_EQ(DetectorRuns(), 1);

    struct Step {
        cv::Mat frame;
        bool detects;
    };
    cv::Mat halfBrighter = Grey(640, 480, 50);
    halfBrighter(cv::Rect(0, 0, 640, 240)).setTo(cv::Scalar::all(60));
    const Step steps[] = {
        {Grey(640, 480, 55), false},   // mean difference exactly 5
        {Grey(640, 480, 61), true},    // 6
        {Grey(640, 480, 61), false},   // the same again
        {Grey(320, 240, 61), true},    // other size
        {Grey(640, 480, 61), true},    // and back
        {halfBrighter, true},          // half the samples by 1, half by 11: 6
        {halfBrighter.clone(), false}, // the same again
    };
    int count = 2;
    for (const Step& step : steps) {
        const int before = DetectorRuns();
        ASSERT_TRUE(Track(step.frame));
        EXPECT_EQ(DetectorRuns() - before, step.detects ? 1 : 0) << "call " << count + 1;
        EXPECT_EQ(m_da.FrameCount(), ++count);
    }
}

TEST_F(TrackScheduleTest, NoTrackedFaceDetectsEveryCall) {
    ScriptFaces({});
    for (int call = 1; call <= 3; ++call) {
        std::vector<_FaceInfo> faces;
        ASSERT_TRUE(m_da.Process(m_still, faces, true));
        EXPECT_THAT(faces, IsEmpty());
        EXPECT_THAT(m_da.TrackedBoxes(), IsEmpty());
        EXPECT_EQ(DetectorRuns(), call);
    }
    ScriptFaces({Box(100, 100, 160, 160)});
    ASSERT_TRUE(Track(m_still));
    EXPECT_EQ(DetectorRuns(), 4);
    EXPECT_EQ(m_da.TrackedBoxes().size(), 1u);
    ASSERT_TRUE(Track(m_still));
    EXPECT_EQ(DetectorRuns(), 4);
}

TEST_F(TrackScheduleTest, KeepsTheTenLargestFaces) {
    std::vector<_FaceBox> boxes;
    for (int i = 0; i < 12; ++i) {
        const float side = i == 2 || i == 7 ? 10.f : 20.f + i;
        boxes.push_back(Box(50.f * i, 100, 50.f * i + side, 100 + side, static_cast<float>(i)));
    }
    ScriptFaces(boxes);
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_still, faces, true));
    std::vector<float> order;
    for (const _FaceInfo& face : faces)
        order.push_back(face.detBox.score);
    EXPECT_THAT(order, ElementsAre(0, 1, 3, 4, 5, 6, 8, 9, 10, 11));
    EXPECT_EQ(m_da.TrackedBoxes().size(), 10u);
}

TEST_F(TrackScheduleTest, DetectorFailureKeepsTheStateButCountsTheCall) {
    ASSERT_TRUE(Track(m_still));
    const std::vector<_FaceBox> tracked = m_da.TrackedBoxes();
    ScriptFaces({Box(10, 10, 60, 60)}, false);

    std::vector<_FaceInfo> faces{_FaceInfo{}};
    const cv::Mat other = Grey(640, 480, 200);
    EXPECT_FALSE(m_da.Process(other, faces, true));
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_THAT(Messages(plog::error), ElementsAre("m_detEngine->Process failed."));
    EXPECT_EQ(m_da.FrameCount(), 2);
    EXPECT_EQ(m_da.TrackedBoxes().size(), tracked.size());
    EXPECT_BOX(m_da.TrackedBoxes()[0], tracked[0].x1, tracked[0].y1, tracked[0].x2, tracked[0].y2);
    EXPECT_EQ(m_da.LastFaces().size(), 1u);
    EXPECT_EQ(std::get<cv::Mat>(m_da.PrevFrame()).at<cv::Vec3b>(0, 0), cv::Vec3b(50, 50, 50));
}

TEST_F(TrackScheduleTest, AlignerFailureKeepsTheFacesDoneAndTakesTheFrame) {
    ScriptFaces({Box(100, 100, 160, 160, 0.1f), Box(300, 100, 360, 160, 0.2f), Box(500, 100, 560, 160, 0.3f)});
    ASSERT_TRUE(Track(m_still));
    const std::vector<_FaceInfo> last = m_da.LastFaces();

    // Fails on the second crop of the next call.
    m_aligner.script.failFrom = AlignerRuns() + 1;
    std::vector<_FaceInfo> faces;
    const cv::Mat other = Grey(640, 480, 200);
    EXPECT_FALSE(m_da.Process(other, faces, true));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FLOAT_EQ(faces[0].detBox.score, 0.1f);
    EXPECT_THAT(Messages(plog::error), testing::Contains("PFaceAlign failed."));
    EXPECT_EQ(m_da.LastFaces().size(), last.size());
    EXPECT_EQ(m_da.TrackedBoxes().size(), 3u);
    EXPECT_EQ(std::get<cv::Mat>(m_da.PrevFrame()).at<cv::Vec3b>(0, 0), cv::Vec3b(200, 200, 200));

    // Thirty-one failing calls in a row leave the count above the interval: the
    // detector keeps running until a call succeeds.
    for (int call = 3; call <= 31; ++call)
        EXPECT_FALSE(Track(m_still));
    EXPECT_EQ(m_da.FrameCount(), 31);
    m_aligner.script.failFrom = -1;
    const int before = DetectorRuns();
    ASSERT_TRUE(Track(m_still));
    EXPECT_EQ(DetectorRuns(), before + 1);
    EXPECT_EQ(m_da.FrameCount(), 0);
}

TEST_F(TrackScheduleTest, BoxesWithoutAreaAreSkippedNotFatal) {
    ScriptFaces({Box(100, 100, 100, 160), Box(300, 100, 360, 160, 0.7f)});
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_still, faces, true));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FLOAT_EQ(faces[0].detBox.score, 0.7f);
    EXPECT_EQ(Records(plog::warning).size(), 1u);
}

TEST_F(TrackScheduleTest, FrameOfAnotherTypeIsASceneChange) {
    ASSERT_TRUE(Track(m_still));
    // Same size, four channels: compared to nothing, detected again (the aligner's
    // pre-processing then refuses the crops, which is not this test's concern).
    const cv::Mat withAlpha(480, 640, CV_8UC4, cv::Scalar::all(50));
    EXPECT_NO_THROW(Track(withAlpha));
    EXPECT_EQ(DetectorRuns(), 2);
    ASSERT_TRUE(Track(m_still));
    EXPECT_EQ(DetectorRuns(), 3);
}

TEST_F(TrackScheduleTest, DeviceFramesGoThroughOnTheDevice) {
    const cv::UMat frame = m_still.getUMat(cv::ACCESS_READ);
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(frame, faces, true));
    ASSERT_TRUE(m_da.Process(frame, faces, true));
    EXPECT_EQ(FakeNetworks::Get().Created().back()->umatRuns, 1);
    EXPECT_THAT(m_aligner.last->cropsOnDevice, ElementsAre(true, true));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faces[0].landmarks[0].x, 200.f, 1.f);
    // Without OpenCL the previous frame is kept on the host.
    EXPECT_TRUE(std::holds_alternative<cv::Mat>(m_da.PrevFrame()));
}

} // namespace
} // namespace faceda_test
