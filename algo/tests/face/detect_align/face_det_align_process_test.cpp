// Plain detection and detection with alignment: what they return, what they leave
// for the overlay, and that they leave tracking alone.
#include "faceda_fixture.h"

#include <gmock/gmock.h>

namespace faceda_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Twelve faces with five detector points each, more than tracking keeps.
std::vector<_FaceBox> TwelveFaces() {
    std::vector<_FaceBox> faces;
    for (int i = 0; i < 12; ++i) {
        _FaceBox box = Box(10.f + 50 * i, 200, 50.f + 50 * i, 240, 0.5f + 0.01f * i);
        box.landmarks = FivePoints({box.x1, box.y1, 40, 40});
        faces.push_back(box);
    }
    return faces;
}

void ExpectSameBox(const _FaceBox& actual, const _FaceBox& expected) {
    EXPECT_BOX(actual, expected.x1, expected.y1, expected.x2, expected.y2);
    EXPECT_EQ(actual.score, expected.score);
    EXPECT_EQ(actual.landmarks, expected.landmarks);
}

class DAProcessTest : public ScriptedDATest {
protected:
    void SetUp() override {
        ScriptedDATest::SetUp();
        ASSERT_TRUE(InitScripted());
    }
    void ExpectTrackingUntouched() const {
        EXPECT_EQ(m_da.FrameCount(), 0);
        EXPECT_THAT(m_da.TrackedBoxes(), IsEmpty());
        EXPECT_TRUE(std::get<cv::Mat>(m_da.PrevFrame()).empty());
    }
    const cv::Mat m_frame = Grey(640, 480, 50);
};

TEST_F(DAProcessTest, PlainDetectionReturnsExactlyTheDetectorsBoxes) {
    ScriptFaces(TwelveFaces());
    std::vector<_FaceBox> faces{Box(1, 1, 2, 2)};
    ASSERT_TRUE(m_da.Process(m_frame, faces));

    const std::vector<_FaceBox> expected = TwelveFaces();
    ASSERT_EQ(faces.size(), expected.size());
    ASSERT_EQ(m_da.LastFaces().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectSameBox(faces[i], expected[i]);
        const _FaceInfo& last = m_da.LastFaces()[i];
        ExpectSameBox(last.detBox, expected[i]);
        ExpectSameBox(last.extendBox, expected[i]);
        ExpectSameBox(last.alignBox, expected[i]);
        EXPECT_EQ(last.landmarks, expected[i].landmarks);
    }
    EXPECT_EQ(AlignerRuns(), 0);
    ExpectTrackingUntouched();

    ASSERT_TRUE(m_da.Process(m_frame.getUMat(cv::ACCESS_READ), faces));
    EXPECT_EQ(faces.size(), expected.size());
    EXPECT_EQ(FakeNetworks::Get().Created().back()->umatRuns, 1);
}

TEST_F(DAProcessTest, AlignmentWithoutTrackingAlignsEveryFace) {
    ScriptFaces(TwelveFaces());
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_frame, faces, false));
    ASSERT_EQ(faces.size(), 12u);
    EXPECT_EQ(AlignerRuns(), 12);
    // Face 0: box (10, 200, 50, 240), border 40, crop (42, 232, 56, 56); the points
    // at 8 and 48 of the crop span the box.
    ExpectSameBox(faces[0].detBox, TwelveFaces()[0]);
    EXPECT_BOX(faces[0].extendBox, 2, 192, 58, 248);
    EXPECT_FLOAT_EQ(faces[0].extendBox.score, 0.5f);
    ASSERT_EQ(faces[0].landmarks.size(), 5u);
    EXPECT_NEAR(faces[0].landmarks[0].x, 10.f, 1e-4f);
    EXPECT_NEAR(faces[0].landmarks[0].y, 200.f, 1e-4f);
    EXPECT_NEAR(faces[0].landmarks[4].x, 50.f, 1e-4f);
    EXPECT_NEAR(faces[0].landmarks[4].y, 240.f, 1e-4f);
    EXPECT_BOX(faces[0].alignBox, 10, 200, 51, 241);
    EXPECT_FLOAT_EQ(faces[0].alignBox.score, 0.5f);
    EXPECT_EQ(m_da.LastFaces().size(), 12u);
    EXPECT_THAT(m_aligner.last->cropSizes, testing::Each(cv::Size(56, 56)));
    ExpectTrackingUntouched();
}

TEST_F(DAProcessTest, FrameWithoutFacesEmptiesTheOverlay) {
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_frame, faces, false));
    EXPECT_EQ(m_da.LastFaces().size(), 1u);

    ScriptFaces({});
    for (const bool track : {false, true}) {
        ASSERT_TRUE(m_da.Process(m_frame, faces, track));
        EXPECT_THAT(faces, IsEmpty());
        EXPECT_THAT(m_da.LastFaces(), IsEmpty());
    }
    std::vector<_FaceBox> boxes;
    ScriptFaces({Box(1, 1, 5, 5)});
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    ScriptFaces({});
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    EXPECT_THAT(m_da.LastFaces(), IsEmpty());
}

TEST_F(DAProcessTest, TrackingResumesWhereItStoodAfterOtherModes) {
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_frame, faces, true));
    const std::vector<_FaceBox> tracked = m_da.TrackedBoxes();
    ScriptFaces({Box(400, 300, 460, 360)});
    ASSERT_TRUE(m_da.Process(m_frame, faces, false));
    std::vector<_FaceBox> boxes;
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    m_da.Uninit();
    EXPECT_EQ(DetectorRuns(), 3);
    EXPECT_EQ(m_da.FrameCount(), 1);

    ASSERT_TRUE(m_da.Process(m_frame, faces, true));
    EXPECT_EQ(DetectorRuns(), 3);
    EXPECT_EQ(m_da.FrameCount(), 2);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_BOX(faces[0].detBox, tracked[0].x1, tracked[0].y1, tracked[0].x2, tracked[0].y2);
}

TEST_F(DAProcessTest, DetectorFailureKeepsTheOverlay) {
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_frame, faces, false));
    ScriptFaces({}, false);
    EXPECT_FALSE(m_da.Process(m_frame, faces, false));
    EXPECT_THAT(faces, IsEmpty());
    std::vector<_FaceBox> boxes{Box(1, 1, 2, 2)};
    EXPECT_FALSE(m_da.Process(m_frame, boxes));
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_THAT(Messages(plog::error), ElementsAre("m_detEngine->Process failed.", "m_detEngine->Process failed."));
    EXPECT_EQ(m_da.LastFaces().size(), 1u);
}

TEST_F(DAProcessTest, EmptyFrameWithFacesFailsAtTheCrop) {
    std::vector<_FaceInfo> faces;
    EXPECT_FALSE(m_da.Process(cv::Mat(), faces, false));
    EXPECT_THAT(Messages(plog::error), ElementsAre("image is empty.", "BasePreProcess failed.", "PFaceExtend failed."));
    EXPECT_EQ(algo_test::Logged().back().func, "FaceDetAlign::DAProcess");

    algo_test::TestLog().clear();
    EXPECT_FALSE(m_da.Process(cv::Mat(), faces, true));
    EXPECT_THAT(Messages(plog::error), ElementsAre("image is empty.", "BasePreProcess failed.", "FaceExtend failed."));
    EXPECT_EQ(algo_test::Logged().back().func, "FaceDetAlign::DAProcessWithTrack");
    EXPECT_THAT(m_da.LastFaces(), IsEmpty());
    EXPECT_EQ(m_da.FrameCount(), 1);
}

TEST_F(ScriptedDATest, EveryFormIsRefusedBeforeASuccessfulInit) {
    const cv::Mat frame = Grey(64, 64, 0);
    std::vector<_FaceBox> boxes{Box(1, 1, 2, 2)};
    std::vector<_FaceInfo> faces{_FaceInfo{}};
    EXPECT_FALSE(m_da.Process(frame, boxes));
    EXPECT_FALSE(m_da.Process(frame.getUMat(cv::ACCESS_READ), boxes));
    EXPECT_FALSE(m_da.Process(frame, faces, false));
    EXPECT_FALSE(m_da.Process(frame.getUMat(cv::ACCESS_READ), faces, true));
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_THAT(faces, IsEmpty());
    EXPECT_EQ(Messages(plog::error), std::vector<std::string>(4, "FaceDetAlign is not initialized."));
    EXPECT_EQ(m_da.FrameCount(), 0);

    // A failed Init leaves engines that are not ready: still refused.
    FakeScript broken;
    broken.initResult = false;
    FakeNetworks::Get().Script(kFaceDetYoloX, broken);
    EXPECT_FALSE(InitScripted());
    EXPECT_FALSE(m_da.Process(frame, boxes));
    EXPECT_EQ(DetectorRuns(), 0);
}

} // namespace
} // namespace faceda_test
