// The built-in face models: the 5-point model and the face centre derived from the
// 49 points, and the extent of the dense skin model.
#include "face/pose/face_pose_model.h"
#include "face/pose/face_pose_skin.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(FacePoseModel, SkippedLandmarksAreTheInnerMouthCorners) {
    std::set<size_t> landmarks;
    for (size_t i = 0; i < kPoseModelPoints49; ++i)
        landmarks.insert(PoseModelLandmark(i));
    std::set<size_t> expected;
    for (size_t l = 17; l < 68; ++l)
        if (l != 60 && l != 64)
            expected.insert(l);
    EXPECT_EQ(landmarks, expected);
    EXPECT_EQ(PoseModelLandmark(kPoseNoseTip), 30u);
}

TEST(FacePoseModel, FivePointsAreEyeCentresNoseAndMouthCorners) {
    const std::vector<cv::Point3d> all = PoseModelPoints49();
    const std::vector<cv::Point3d> five = PoseModelPoints5(all);
    ASSERT_EQ(five.size(), 5u);
    // Eye of landmarks 36-41 on the negative-x side, the other on the positive.
    EXPECT_NEAR(five[0].x, -28.37, 0.01);
    EXPECT_NEAR(five[0].z, 46.81, 0.01);
    EXPECT_NEAR(five[1].x, 27.68, 0.01);
    EXPECT_NEAR(five[1].z, 45.77, 0.01);
    EXPECT_EQ(five[2], all[kPoseNoseTip]);
    EXPECT_EQ(five[3].x, static_cast<double>(-23.746256f));
    EXPECT_EQ(five[4].x, static_cast<double>(21.95779f));

    const cv::Point3f centre = PoseFaceCenter(five);
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>((five[0].x + five[1].x) / 2));
    EXPECT_FLOAT_EQ(centre.y, static_cast<float>((five[0].y + five[1].y) / 2));
    EXPECT_FLOAT_EQ(centre.z, static_cast<float>((five[0].z + five[1].z) / 2));
}

TEST(FacePoseSkin, TablesSelectTheSkinOfAFaceInTheModelFrame) {
    const cv::Mat map = PoseSkinPositionMap();
    const cv::Mat mask = PoseSkinMask();
    ASSERT_EQ(map.size(), cv::Size(kSkinMapSize, kSkinMapSize));
    ASSERT_EQ(map.type(), CV_64FC3);
    ASSERT_EQ(mask.size(), cv::Size(kSkinMapSize, kSkinMapSize));
    ASSERT_EQ(mask.type(), CV_32SC1);
    EXPECT_EQ(cv::countNonZero(mask == kSkinCellValue), kSkinCells);
    EXPECT_EQ(cv::countNonZero(mask), kSkinCells);

    const std::vector<cv::Vec3d>& skin = PoseSkinPoints();
    ASSERT_EQ(skin.size(), static_cast<size_t>(kSkinCells));
    // Same order as the mask, read through the transposed map.
    size_t next = 0;
    for (int r = 0; r < kSkinMapSize; ++r) {
        for (int c = 0; c < kSkinMapSize; ++c) {
            if (mask.at<int>(r, c) == kSkinCellValue) {
                ASSERT_EQ(skin[next], map.at<cv::Vec3d>(c, r)) << r << "," << c;
                ++next;
            }
        }
    }

    cv::Vec3d low(1e9, 1e9, 1e9), high(-1e9, -1e9, -1e9);
    for (const cv::Vec3d& p : skin)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    // About x -97..111, y -137..8, z -94..194: the whole face from chin to crown.
    const cv::Vec3d wantLow(-97, -137, -94), wantHigh(111, 8, 194);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], wantLow[k], 5) << k;
        EXPECT_NEAR(high[k], wantHigh[k], 5) << k;
    }
    // The nose tip of the skin lies at the model's nose tip.
    const cv::Point3d nose = PoseModelPoints49()[kPoseNoseTip];
    const auto tip =
        std::min_element(skin.begin(), skin.end(), [](const cv::Vec3d& a, const cv::Vec3d& b) { return a[1] < b[1]; });
    EXPECT_NEAR((*tip)[0], nose.x, 3);
    EXPECT_NEAR((*tip)[1], nose.y, 3);
    EXPECT_NEAR((*tip)[2], nose.z, 3);
}

// No skin over the eyes or in the mouth.
TEST(FacePoseSkin, EyesAndMouthAreNotSkin) {
    const std::vector<cv::Point3d> five = PoseModelPoints5(PoseModelPoints49());
    const cv::Point3d mouth = (five[3] + five[4]) * 0.5;
    for (const cv::Point3d& hole : {five[0], five[1], mouth}) {
        const auto near = std::count_if(PoseSkinPoints().begin(), PoseSkinPoints().end(), [&hole](const cv::Vec3d& p) {
            const double dx = p[0] - hole.x, dz = p[2] - hole.z;
            return dx * dx + dz * dz < 4.0 * 4.0;
        });
        EXPECT_EQ(near, 0) << hole.x << "," << hole.z;
    }
}

} // namespace
