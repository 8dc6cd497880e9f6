// The debug overlay of the last faces.
#include "faceda_fixture.h"

#include <gmock/gmock.h>

namespace faceda_test {
namespace {

using ::testing::ElementsAre;

const cv::Vec3b kBoxColour(255, 255, 0);
const cv::Vec3b kWhite(255, 255, 255);
const cv::Vec3b kBlack(0, 0, 0);

class DrawFaceInfoTest : public ScriptedDATest {
protected:
    void SetUp() override {
        ScriptedDATest::SetUp();
        ASSERT_TRUE(InitScripted());
    }
    static cv::Mat Canvas() { return cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(0)); }
    static int CountOf(const cv::Mat& image, const cv::Rect& region, const cv::Vec3b& colour) {
        int count = 0;
        for (int y = region.y; y < region.y + region.height; ++y)
            for (int x = region.x; x < region.x + region.width; ++x)
                count += image.at<cv::Vec3b>(y, x) == colour;
        return count;
    }
    const cv::Mat m_frame = Grey(640, 480, 50);
};

TEST_F(DrawFaceInfoTest, NothingBeforeAnyProcessAndNothingOnAnEmptyImage) {
    cv::Mat image = Canvas();
    m_da.DrawFaceInfo(image);
    EXPECT_EQ(cv::countNonZero(image.reshape(1)), 0);

    std::vector<_FaceBox> boxes;
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    algo_test::TestLog().clear();
    cv::Mat empty;
    m_da.DrawFaceInfo(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_THAT(Messages(plog::error), ElementsAre("srcImage is empty."));
}

TEST_F(DrawFaceInfoTest, DetectionBoxWithLabelAndDetectorPoints) {
    _FaceBox face = Box(100, 100, 200, 180, 0.875f);
    face.landmarks = {{150.4f, 140.6f}};
    ScriptFaces({face});
    std::vector<_FaceBox> boxes;
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    cv::Mat image = Canvas();
    m_da.DrawFaceInfo(image);

    // The box, three pixels thick, centred on its edges.
    EXPECT_EQ(image.at<cv::Vec3b>(140, 100), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(140, 101), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(180, 150), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(140, 103), kBlack);
    // The label: a white field from 35 rows above the box to the row above it, 220
    // wide, with black text on it.
    const cv::Rect field(102, 65, 219, 34);
    EXPECT_EQ(CountOf(image, field, kWhite) + CountOf(image, field, kBlack), field.area());
    EXPECT_GT(CountOf(image, field, kBlack), 100);
    EXPECT_EQ(image.at<cv::Vec3b>(64, 150), kBlack);
    EXPECT_EQ(image.at<cv::Vec3b>(80, 321), kBlack);
    // The point, rounded to (150, 141), as a ring of radius 2.
    EXPECT_EQ(image.at<cv::Vec3b>(141, 152), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(143, 150), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(141, 155), kBlack);
}

TEST_F(DrawFaceInfoTest, AlignedFacesDrawTheLandmarkRectangle) {
    ScriptFaces({Box(200, 100, 300, 200)});
    std::vector<_FaceInfo> faces;
    ASSERT_TRUE(m_da.Process(m_frame, faces, false));
    cv::Mat image = Canvas();
    m_da.DrawFaceInfo(image);
    // alignBox (200, 100, 301, 201): its right edge is one pixel right of the box's.
    EXPECT_EQ(image.at<cv::Vec3b>(150, 302), kBoxColour);
    EXPECT_EQ(image.at<cv::Vec3b>(202, 250), kBoxColour);
    // Each of the five landmarks is drawn: the nose tip at (250, 150).
    EXPECT_EQ(image.at<cv::Vec3b>(150, 252), kBoxColour);
}

TEST_F(DrawFaceInfoTest, LabelOfAFaceAtTheTopStaysInTheImage) {
    ScriptFaces({Box(100, 0, 200, 80)});
    std::vector<_FaceBox> boxes;
    ASSERT_TRUE(m_da.Process(m_frame, boxes));
    cv::Mat image = Canvas();
    ASSERT_NO_THROW(m_da.DrawFaceInfo(image));
    // The field shrinks to row 0, over the box's top edge; the text stands on it.
    EXPECT_GT(CountOf(image, cv::Rect(100, 0, 221, 1), kWhite), 100);
    EXPECT_EQ(CountOf(image, cv::Rect(100, 1, 221, 1), kWhite), 0);
    EXPECT_EQ(image.at<cv::Vec3b>(40, 100), kBoxColour);
}

} // namespace
} // namespace faceda_test
