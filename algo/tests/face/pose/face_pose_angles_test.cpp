// The pose comes back from landmarks that the face model shows in a known pose.
#include "pose_test_support.h"

#include <gtest/gtest.h>

#include <tuple>

namespace pose_test {
namespace {

// Projects the face model in a known pose to landmarks, fits the pose from them and compares the
// result with the pose it started from. The frames are plain fills, since the landmarks carry the
// pose. One parameterised test crosses every pose in the table with both landmark counts; the
// other two cover lens distortion and repeated calls on one object. Run leaves its results in the
// fixture's angles and coord, so they are read only after it has succeeded.
const cv::Size k720p(1280, 720);

// A frontal face has an up-down angle of 90, not 0. The braces hold the translation, which the
// test expects in the last column of the fitted transform.
const Pose kPoses[] = {
    {"frontal", 90, 0, 0, {0, 0, 600}},
    {"turned_left", 90, 35, 0, {0, 0, 600}},
    {"turned_right", 90, -30, 0, {0, 0, 600}},
    {"tilted", 90, 0, 25, {0, 0, 600}},
    {"tilted_back", 90, 0, -20, {0, 0, 600}},
    {"looking_up", 70, 0, 0, {0, 0, 600}},
    {"looking_down", 112, 0, 0, {0, 0, 600}},
    {"mixed_off_centre", 100, -20, 15, {-150, 60, 800}},
    {"near_and_high", 80, 15, -10, {40, -90, 400}},
};

class PoseRecovery : public PoseTest, public testing::WithParamInterface<std::tuple<size_t, Pose>> {};

TEST_P(PoseRecovery, AnglesPositionAndTransformMatchThePose) {
    const auto& [count, truth] = GetParam();
    const cv::Mat frame(k720p, CV_8UC3, cv::Scalar::all(0));

    ASSERT_TRUE(Run(frame, Landmarks(count, truth, FrameCamera(k720p))));

    EXPECT_NEAR(angles.upDown, truth.upDown, 0.5);
    EXPECT_NEAR(angles.turn, truth.turn, 0.5);
    EXPECT_NEAR(angles.tilt, truth.tilt, 0.5);

    // The reported position is the midpoint of the eyes in the given pose, not the translation
    // itself, which is checked separately below.
    const cv::Vec3d eyes = EyeMidpoint(truth);
    EXPECT_NEAR(coord.x, eyes[0], 1.0);
    EXPECT_NEAR(coord.y, eyes[1], 1.0);
    EXPECT_NEAR(coord.z, eyes[2], 1.0);

    _CameraParam cam;
    pose.GetCamParam(cam);
    // Size and type are asserted first because the crops below would throw on a smaller matrix.
    ASSERT_EQ(cam.exterParam.size(), cv::Size(4, 4));
    ASSERT_EQ(cam.exterParam.type(), CV_64F);
    EXPECT_LT(MaxAbsDiff(cam.exterParam(cv::Rect(0, 0, 3, 3)), cv::Mat(truth.R())), 0.01);
    // Rect takes x, y, width, height: this is column 3, rows 0 to 2.
    EXPECT_LT(MaxAbsDiff(cam.exterParam(cv::Rect(3, 0, 1, 3)), cv::Mat(truth.t)), 0.01);
    // The bottom row and the camera matrix are not fitted, so they must match exactly.
    EXPECT_EQ(MaxAbsDiff(cam.exterParam.row(3), (cv::Mat_<double>(1, 4) << 0, 0, 0, 1)), 0.0);
    EXPECT_EQ(MaxAbsDiff(cam.interParam, FrameCamera(k720p)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(BothLandmarkForms, PoseRecovery,
                         testing::Combine(testing::Values(kPoseLandmarks68, kPoseLandmarks5),
                                          testing::ValuesIn(kPoses)),
                         [](const testing::TestParamInfo<PoseRecovery::ParamType>& info) {
                             // Gives names such as frontal_68 and frontal_5, so pose names must be
                             // unique and valid in a test name.
                             return std::get<1>(info.param).name + "_" + std::to_string(std::get<0>(info.param));
                         });

// The lens distortion given to Init takes part in the fit.
TEST_F(PoseTest, DistortionFromInitIsUsed) {
    // In OpenCV's order k1, k2, p1, p2, k3. The same matrix goes to Init and into the projection
    // of the landmarks, so the fit has to undo exactly this bending.
    const cv::Mat dist = (cv::Mat_<double>(1, 5) << -0.25, 0.08, 0.001, -0.002, 0.0);
    _PoseParam param;
    param.distCoeffs = dist;
    pose.Init(param);
    const Pose truth{"turned", 95, 25, 10, {120, 40, 500}};
    const cv::Mat frame(k720p, CV_8UC1, cv::Scalar(0));

    for (const size_t count : {kPoseLandmarks68, kPoseLandmarks5}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(Run(frame, Landmarks(count, truth, FrameCamera(k720p), dist)));
        EXPECT_NEAR(angles.upDown, truth.upDown, 0.5);
        EXPECT_NEAR(angles.turn, truth.turn, 0.5);
        EXPECT_NEAR(angles.tilt, truth.tilt, 0.5);
    }
}

// Each call fits anew; nothing of the previous pose lingers.
TEST_F(PoseTest, SuccessiveCallsFollowThePose) {
    const cv::Mat frame(k720p, CV_8UC3, cv::Scalar::all(0));
    const Pose first{"first", 80, 30, 10, {0, 0, 600}};
    const Pose second{"second", 105, -25, -15, {50, 20, 700}};

    ASSERT_TRUE(Run(frame, Landmarks68(first, FrameCamera(k720p))));
    ASSERT_TRUE(Run(frame, Landmarks5(second, FrameCamera(k720p))));
    EXPECT_NEAR(angles.upDown, second.upDown, 0.5);
    EXPECT_NEAR(angles.turn, second.turn, 0.5);
    EXPECT_NEAR(angles.tilt, second.tilt, 0.5);
    // Back to the first pose after one with opposite turn and tilt and the other landmark count:
    // the result must again be the first pose, whatever was fitted in between.
    ASSERT_TRUE(Run(frame, Landmarks68(first, FrameCamera(k720p))));
    EXPECT_NEAR(angles.upDown, first.upDown, 0.5);
    EXPECT_NEAR(angles.turn, first.turn, 0.5);
    EXPECT_NEAR(angles.tilt, first.tilt, 0.5);
}

} // namespace
} // namespace pose_test
