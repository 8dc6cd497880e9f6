/*
 * Checks a transform that prepares its pose estimator on a background worker and then writes
 * angles and a mask into the faces of the shared frame data. FakePose takes the estimator's place,
 * and the gate in its init lets a test hold the worker there. The first process call sets the
 * worker going, and frames get no pose until it is done. Tests that want poses therefore call
 * ready first, then fill the share with faces, an interval and a frame index.
 */
#include "face_fixtures.h"
#include "face_pose_transform.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::PoseEstimator;
using tqlu::qlm::TQFacePoseTransform;
using tqlu::qlm::TransformSettings;

struct Shared {
    face_fixtures::Gate gate;
    // Atomic, because the factory that counts here may run on the worker's thread while the test's
    // thread reads.
    std::atomic<int> created{0};
};

// Angles from the first landmark, a mask over the landmarks' bounding box; like the
// library, only 68 or 5 landmarks are accepted.
struct FakePose : PoseEstimator {
    explicit FakePose(Shared& s) : shared(s) {}
    void init(const _PoseParam&) override { shared.gate.pass(); }
    bool estimate(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles, _FaceCoord&,
                  cv::Mat& mask) override {
        if (landmarks.size() != 5 && landmarks.size() != 68)
            return false;
        angles = {landmarks[0].x, landmarks[0].y, 3.0};
        mask = cv::Mat::zeros(frame.size(), CV_8UC1);
        // boundingRect counts both end pixels, so landmarks from (20, 10) to (24, 14) fill 5 x 5
        // pixels. The rectangle must lie inside the frame, or taking the region throws.
        mask(cv::boundingRect(landmarks)).setTo(255);
        return true;
    }
    Shared& shared;
};

_FaceData faceWith(int points) {
    _FaceData face;
    // The points run down a diagonal from (20, 10): FakePose turns the first into pitch 20 and yaw
    // 10, and n points give an n x n mask.
    for (int i = 0; i < points; ++i)
        face.landmarks.emplace_back(20.f + i, 10.f + i);
    return face;
}

class FacePoseTransformTest : public lutransforms_test::LoggedTest {
protected:
    void ready() {
        pose.process(picture, out, settings, share);
        pose.waitForWorker();
    }
    bool step(uint64_t index) {
        share.frameIndex = index;
        return pose.process(picture, out, settings, share);
    }

    // Declared before pose and so destroyed after it, since the factory and the estimators refer
    // to it.
    Shared shared;
    TQFacePoseTransform pose{[this] {
        ++shared.created;
        return std::make_shared<FakePose>(shared);
    }};
    TransformSettings settings;
    _FrameShareData share;
    cv::Mat picture = cv::Mat::zeros(90, 160, CV_8UC3), out;
};

TEST_F(FacePoseTransformTest, EnabledForSkinSmoothingOrAutoCamera) {
    EXPECT_FALSE(pose.isEnabled(settings, share));
    settings.skinSmoothingSwitch = true;
    EXPECT_TRUE(pose.isEnabled(settings, share));
    // Status 0 overrides the smoothing switch, while auto camera enables the transform by itself.
    settings.skinSmoothingStatus = 0;
    EXPECT_FALSE(pose.isEnabled(settings, share));
    settings.autoCameraSwitch = true;
    EXPECT_TRUE(pose.isEnabled(settings, share));
}

TEST_F(FacePoseTransformTest, NoPoseBeforeTheEstimatorIsReadyAndOneWorkerAtATime) {
    shared.gate.close();
    share.framedFaces = {faceWith(5)};
    // With interval 1 each index is a detection frame, so the missing pose comes from the
    // estimator that is not ready.
    share.faceInterval = 1;
    for (uint64_t i = 0; i < 10; ++i)
        EXPECT_FALSE(step(i)); // every call rewrites the log parameters the worker was handed
    EXPECT_EQ(share.framedFaces[0].yaw, 0);
    EXPECT_TRUE(share.framedFaces[0].faceMask.empty());
    shared.gate.release();
    pose.waitForWorker();
    EXPECT_EQ(shared.created, 1);
    EXPECT_EQ(lutransforms_test::CountContaining("TQFacePoseTransform:: Init Succeed."), 1);
    step(0);
    EXPECT_EQ(shared.created, 1);
    EXPECT_EQ(share.framedFaces[0].pitch, 20);
}

TEST_F(FacePoseTransformTest, PosesAndMasksOnDetectionFramesOnly) {
    ready();
    share.faceInterval = 20;
    // FakePose refuses the four-point face, which must keep its zero pose without holding up the
    // 68-point face beside it.
    share.framedFaces = {faceWith(68), faceWith(4)};
    step(5);
    EXPECT_EQ(share.framedFaces[0].pitch, 0) << "not a detection frame";
    step(20);
    const _FaceData& posed = share.framedFaces[0];
    EXPECT_EQ(posed.pitch, 20);
    EXPECT_EQ(posed.yaw, 10);
    EXPECT_EQ(posed.roll, 3);
    EXPECT_EQ(posed.faceMask.size(), picture.size());
    EXPECT_EQ(cv::countNonZero(posed.faceMask), 68 * 68);
    EXPECT_TRUE(posed.faceMaskGpu.empty()) << "no OpenCL";
    const _FaceData& fourPoints = share.framedFaces[1];
    EXPECT_EQ(fourPoints.pitch, 0);
    EXPECT_TRUE(fourPoints.faceMask.empty());
}

TEST_F(FacePoseTransformTest, OpenCLKeepsADeviceCopyOfTheMask) {
    ready();
    settings.sysInfo.bUseOpenCL = true;
    share.faceInterval = 1;
    share.framedFaces = {faceWith(5)};
    cv::UMat onDevice = picture.getUMat(cv::ACCESS_READ);
    share.frameIndex = 3;
    pose.process(onDevice, out, settings, share);
    ASSERT_FALSE(share.framedFaces[0].faceMaskGpu.empty());
    EXPECT_EQ(cv::countNonZero(share.framedFaces[0].faceMaskGpu), 25);
}

// An interval of 0 cannot serve as a divisor; frame 7 is posed as it would be with interval 1.
TEST_F(FacePoseTransformTest, ZeroIntervalPosesEveryFrame) {
    ready();
    share.faceInterval = 0;
    share.framedFaces = {faceWith(5)};
    step(7);
    EXPECT_EQ(share.framedFaces[0].pitch, 20);
}

} // namespace
