// The square crops around the faces and the way from crop points back to the frame.
#include "faceda_test_support.h"

#include "face/detect_align/face_det_align_crop.h"

#include <gmock/gmock.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <limits>

namespace faceda_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kExtendRatio = 1.4f;

class FaceExtendTest : public algo_test::LoggedTest {
protected:
    // A 640 x 480 frame whose pixel (x, y) is (x % 256, y % 256, 10).
    static cv::Mat Frame() {
        cv::Mat frame(480, 640, CV_8UC3);
        for (int y = 0; y < frame.rows; ++y)
            for (int x = 0; x < frame.cols; ++x)
                frame.at<cv::Vec3b>(y, x) = cv::Vec3b(x % 256, y % 256, 10);
        return frame;
    }
};

TEST_F(FaceExtendTest, SquareAroundTheBoxInBorderedCoordinates) {
    const cv::Mat frame = Frame();
    _FaceBox box = Box(200, 100, 300, 160, 0.7f);
    box.landmarks = {{210, 120}};
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(frame, {box}, kExtendRatio, crops));

    ASSERT_EQ(crops.size(), 1u);
    const FaceCrop& crop = crops[0];
    EXPECT_EQ(crop.border, 100);
    EXPECT_EQ(crop.cropRect, cv::Rect(280, 160, 140, 140));
    EXPECT_EQ(crop.detBox.landmarks, box.landmarks);
    ASSERT_TRUE(std::holds_alternative<cv::Mat>(crop.image));
    const cv::Mat& image = std::get<cv::Mat>(crop.image);
    EXPECT_EQ(image.size(), cv::Size(140, 140));
    // Crop pixel (0, 0) is frame pixel (180, 60), (139, 139) is (319, 199).
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), frame.at<cv::Vec3b>(60, 180));
    EXPECT_EQ(image.at<cv::Vec3b>(139, 139), frame.at<cv::Vec3b>(199, 319));

    const _FaceInfo face = AlignedFace(crop, {{10, 20}, {0.5f, 139.5f}});
    EXPECT_BOX(face.extendBox, 180, 60, 320, 200);
    EXPECT_FLOAT_EQ(face.extendBox.score, 0.7f);
    EXPECT_THAT(face.extendBox.landmarks, IsEmpty());
    EXPECT_THAT(face.landmarks, ElementsAre(cv::Point2f(190, 80), cv::Point2f(180.5f, 199.5f)));
    EXPECT_EQ(face.detBox.landmarks, box.landmarks);
    EXPECT_FLOAT_EQ(face.detBox.x2, 300);
}

TEST_F(FaceExtendTest, FaceAtTheEdgeGetsGreyBorderPixels) {
    const cv::Mat frame = Frame();
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(frame, {Box(0, 0, 60, 60)}, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0].border, 60);
    EXPECT_EQ(crops[0].cropRect, cv::Rect(48, 48, 84, 84));
    const cv::Mat& image = std::get<cv::Mat>(crops[0].image);
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(127, 127, 127));
    EXPECT_EQ(image.at<cv::Vec3b>(11, 83), cv::Vec3b(127, 127, 127));
    EXPECT_EQ(image.at<cv::Vec3b>(12, 12), frame.at<cv::Vec3b>(0, 0));

    const _FaceInfo face = AlignedFace(crops[0], {});
    EXPECT_BOX(face.extendBox, -12, -12, 72, 72);
}

TEST_F(FaceExtendTest, CropEqualsTheRegionOfTheWholeBorderedFrame) {
    const cv::Mat frame = Frame();
    // Inside, across each edge and corner, and one whose square lies wholly in the border.
    const std::vector<_FaceBox> boxes{Box(200, 100, 300, 160), Box(-30, 200, 40, 260),  Box(600, 10, 640, 70),
                                      Box(100, 430, 180, 480), Box(620, 460, 700, 540), Box(-30, -30, -10, -10)};
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(frame, boxes, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), boxes.size());
    for (const FaceCrop& crop : crops) {
        cv::Mat bordered;
        cv::copyMakeBorder(frame, bordered, crop.border, crop.border, crop.border, crop.border, cv::BORDER_CONSTANT,
                           cv::Scalar::all(127));
        const cv::Mat& image = std::get<cv::Mat>(crop.image);
        ASSERT_EQ(image.size(), crop.cropRect.size());
        EXPECT_EQ(cv::norm(image, bordered(crop.cropRect), cv::NORM_INF), 0.0) << crop.cropRect;
    }
}

// A box whose centre lies past the right and bottom edges (unclipped or tracked
// boxes can): the square stops at the last column and row of the bordered frame.
TEST_F(FaceExtendTest, CropStopsAtTheLastColumnAndRowOfTheBorderedFrame) {
    const cv::Mat frame = Frame();
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(frame, {Box(660, 500, 700, 540)}, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0].border, 40);
    // Centre (720, 560), half side 28: right and bottom clamp to 640 + 80 - 1 and 480 + 80 - 1.
    EXPECT_EQ(crops[0].cropRect, cv::Rect(692, 532, 27, 27));
    const cv::Mat& image = std::get<cv::Mat>(crops[0].image);
    EXPECT_EQ(image.size(), cv::Size(27, 27));
    EXPECT_EQ(cv::countNonZero(image.reshape(1) != 127), 0) << "wholly in the border";
}

TEST_F(FaceExtendTest, BoxTooLargeForAnIntegerBorderIsSkipped) {
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(Frame(), {Box(0, 0, 3e9f, 3e9f), Box(10, 10, 50, 50)}, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0].border, 40);
    EXPECT_EQ(Records(plog::warning).size(), 1u);
}

TEST_F(FaceExtendTest, DeviceFrameGivesDeviceCrops) {
    const cv::Mat frame = Frame();
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(frame.getUMat(cv::ACCESS_READ), {Box(600, 440, 640, 480)}, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<cv::UMat>(crops[0].image));
    const cv::Mat image = std::get<cv::UMat>(crops[0].image).getMat(cv::ACCESS_READ);
    EXPECT_EQ(image.size(), crops[0].cropRect.size());
    EXPECT_EQ(image.at<cv::Vec3b>(image.rows - 1, image.cols - 1), cv::Vec3b(127, 127, 127));
}

TEST_F(FaceExtendTest, BoxesWithoutAreaAreSkippedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<_FaceBox> boxes{Box(10, 10, 50, 50, 0.1f),    Box(100, 100, 100, 150), Box(100, 100, 150, 90),
                                      Box(nan, 100, 150, 150),      Box(100, 100, inf, 150), Box(300, 300, 300.5f, 301),
                                      Box(200, 200, 260, 260, 0.2f)};
    std::vector<FaceCrop> crops;
    ASSERT_TRUE(FaceExtend(Frame(), boxes, kExtendRatio, crops));
    ASSERT_EQ(crops.size(), 2u);
    EXPECT_FLOAT_EQ(crops[0].detBox.score, 0.1f);
    EXPECT_FLOAT_EQ(crops[1].detBox.score, 0.2f);
    EXPECT_EQ(Records(plog::warning).size(), 5u);
    EXPECT_THAT(Records(plog::error), IsEmpty());
}

TEST_F(FaceExtendTest, EmptyFrameFailsOnlyWhenThereIsAFaceToCrop) {
    std::vector<FaceCrop> crops;
    EXPECT_TRUE(FaceExtend(cv::Mat(), {}, kExtendRatio, crops));
    EXPECT_THAT(Logged(), IsEmpty());

    EXPECT_FALSE(FaceExtend(cv::Mat(), {Box(10, 10, 50, 50)}, kExtendRatio, crops));
    EXPECT_THAT(crops, IsEmpty());
    EXPECT_THAT(Records(plog::error),
                ElementsAre(LogEntry{plog::error, "FaceDetAlign::BasePreProcess", "image is empty."},
                            LogEntry{plog::error, "FaceDetAlign::FaceExtend", "BasePreProcess failed."}));
}

TEST(FillAlignBox, BoundingRectangleOfTheLandmarksWithTheDetectionScore) {
    _FaceInfo face = FaceWith({{10.5f, 20.25f}, {40.9f, 30}, {20, 60.5f}}, 0.8f);
    face.alignBox.landmarks = {{1, 1}};
    FillAlignBox(face);
    EXPECT_BOX(face.alignBox, 10, 20, 41, 61);
    EXPECT_FLOAT_EQ(face.alignBox.score, 0.8f);
    EXPECT_THAT(face.alignBox.landmarks, IsEmpty());

    _FaceInfo none = FaceWith({}, 0.5f);
    FillAlignBox(none);
    EXPECT_BOX(none.alignBox, 0, 0, 0, 0);
}

} // namespace
} // namespace faceda_test
