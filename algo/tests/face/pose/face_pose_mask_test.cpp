// The skin mask covers the face where the fitted pose puts it, at any frame size.
#include "pose_test_support.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace pose_test {
namespace {

// The box of the projected 49-point model: eyebrows to lower lip.
cv::Rect FaceBox(const Pose& pose, const cv::Mat& camera) {
    return cv::boundingRect(Project(PoseModelPoints49(), pose, camera));
}

// The box grown by margin times its size on every side.
cv::Rect Grown(const cv::Rect& box, double margin) {
    const int dx = static_cast<int>(box.width * margin), dy = static_cast<int>(box.height * margin);
    return {box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy};
}

int NonZeroIn(const cv::Mat& mask, const cv::Rect& area) {
    const cv::Rect inside = area & cv::Rect(0, 0, mask.cols, mask.rows);
    return inside.empty() ? 0 : cv::countNonZero(mask(inside));
}

struct MaskCase {
    std::string name;
    cv::Size frame;
    Pose pose;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class SkinMask : public PoseTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(SkinMask, LiesOnTheFaceAndNowhereElse) {
    const MaskCase& c = GetParam();
    const cv::Mat camera = FrameCamera(c.frame);
    // A stale mask of another size and type must not survive.
    mask = cv::Mat(10, 10, CV_32FC1, cv::Scalar(1));

    for (const size_t count : {kPoseLandmarks68, kPoseLandmarks5}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(Run(cv::Mat(c.frame, CV_8UC3, cv::Scalar::all(0)), Landmarks(count, c.pose, camera)));
        ASSERT_EQ(mask.size(), c.frame);
        ASSERT_EQ(mask.type(), CV_8UC1);
        EXPECT_EQ(cv::countNonZero((mask != 0) & (mask != 255)), 0);

        const cv::Rect box = FaceBox(c.pose, camera);
        ASSERT_FALSE((box & cv::Rect(0, 0, c.frame.width, c.frame.height)).empty());
        // Skin covers nearly all of the box between the eyebrows and the lip...
        EXPECT_GT(NonZeroIn(mask, box), 0.9 * box.area());
        // ...reaches beyond it (forehead, cheeks, chin)...
        EXPECT_GT(cv::countNonZero(mask), 1.5 * NonZeroIn(mask, box));
        // ...and stops well short of twice the face's size away.
        EXPECT_EQ(cv::countNonZero(mask), NonZeroIn(mask, Grown(box, 2.0)));
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndPoses, SkinMask,
                         testing::Values(MaskCase{"frontal_720p", {1280, 720}, {"", 90, 0, 0, {0, 0, 900}}},
                                         MaskCase{"turned_1080p", {1920, 1080}, {"", 95, 35, 5, {-200, 0, 1200}}},
                                         MaskCase{"tilted_vga", {640, 480}, {"", 85, -15, 25, {60, 20, 1000}}},
                                         MaskCase{"odd_small", {161, 97}, {"", 100, 10, -10, {0, 0, 1100}}},
                                         MaskCase{"portrait", {480, 854}, {"", 90, 0, 0, {0, 100, 900}}}),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// A face partly out of the frame piles its outside points on the border.
TEST_F(PoseTest, FaceOverTheBorderPilesOnTheBorder) {
    const cv::Size size(1280, 720);
    const Pose pose{"left_edge", 90, 0, 0, {-362, 0, 800}};
    const std::vector<cv::Point2f> landmarks = Landmarks68(pose, FrameCamera(size));
    ASSERT_LT(cv::boundingRect(landmarks).x, 100);

    ASSERT_TRUE(Run(cv::Mat(size, CV_8UC3, cv::Scalar::all(0)), landmarks));
    EXPECT_GT(cv::countNonZero(mask.col(0)), 50);
    EXPECT_EQ(cv::countNonZero(mask.col(size.width - 1)), 0);
    EXPECT_EQ(cv::countNonZero(mask.row(0)), 0);
    EXPECT_EQ(cv::countNonZero(mask.row(size.height - 1)), 0);
}

// A face wholly outside lands on the border too, and the call stays sound.
TEST_F(PoseTest, FaceOutsideTheFrameStillGivesAMask) {
    const cv::Size size(640, 480);
    const Pose pose{"above_right", 90, 0, 0, {900, -700, 600}};
    ASSERT_TRUE(Run(cv::Mat(size, CV_8UC1, cv::Scalar(0)), Landmarks5(pose, FrameCamera(size))));
    EXPECT_GT(cv::countNonZero(mask), 0);
    EXPECT_EQ(cv::countNonZero(mask), NonZeroIn(mask, cv::Rect(size.width - 5, 0, 5, 5)));
}

// Landmarks without a value make a pose without one; its skin points have no pixel
// and must not be written anywhere.
TEST_F(PoseTest, PoseWithoutValueMarksNoPixel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const cv::Size size(1280, 720);
    ASSERT_TRUE(Run(cv::Mat(size, CV_8UC3, cv::Scalar::all(0)), std::vector<cv::Point2f>(5, cv::Point2f(nan, nan))));
    ASSERT_EQ(mask.size(), size);
    EXPECT_EQ(cv::countNonZero(mask), 0);
}

} // namespace
} // namespace pose_test
