// Synthetic faces for the head-pose tests: a pose built from its three angles, the
// landmarks that the face model shows in that pose, and the frame-size camera.
#pragma once

#include "../../support/log_capture.h"

#include "face/pose/face_pose_model.h"
#include "tqalgo/tq_face_pose.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace pose_test {

using algo_test::LogEntry;

// The rotation whose Euler angles the estimator reports: Rz(tilt) Ry(turn) Rx(upDown).
// A frontal face looking at the camera has upDown 90, because the model's y axis
// points into the head and its z axis upwards.
inline cv::Matx33d EulerRotation(double upDown, double turn, double tilt) {
    const double a = upDown * CV_PI / 180, b = turn * CV_PI / 180, c = tilt * CV_PI / 180;
    const cv::Matx33d rx(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
    const cv::Matx33d ry(std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b));
    const cv::Matx33d rz(std::cos(c), -std::sin(c), 0, std::sin(c), std::cos(c), 0, 0, 0, 1);
    return rz * ry * rx;
}

struct Pose {
    std::string name;
    double upDown = 90, turn = 0, tilt = 0;
    cv::Vec3d t{0, 0, 600};
    cv::Matx33d R() const { return EulerRotation(upDown, turn, tilt); }
};

inline void PrintTo(const Pose& pose, std::ostream* out) {
    *out << pose.name;
}

// What the estimator uses for a frame of this size.
inline cv::Mat FrameCamera(cv::Size size) {
    return (cv::Mat_<double>(3, 3) << size.width, 0, size.width / 2, 0, size.width, size.height / 2, 0, 0, 1);
}

inline std::vector<cv::Point2f> Project(const std::vector<cv::Point3d>& points, const Pose& pose, const cv::Mat& camera,
                                        const cv::Mat& dist = cv::Mat()) {
    cv::Mat rvec;
    cv::Rodrigues(cv::Mat(pose.R()), rvec);
    std::vector<cv::Point2d> image;
    cv::projectPoints(points, rvec, cv::Mat(pose.t), camera, dist, image);
    return {image.begin(), image.end()};
}

// The 68 landmarks of the face in this pose. The landmarks that the model leaves
// out (jaw line, inner mouth corners) lie far off, so using them would show.
inline std::vector<cv::Point2f> Landmarks68(const Pose& pose, const cv::Mat& camera, const cv::Mat& dist = cv::Mat()) {
    const std::vector<cv::Point2f> model = Project(PoseModelPoints49(), pose, camera, dist);
    std::vector<cv::Point2f> landmarks(kPoseLandmarks68, cv::Point2f(-9000.f, 7000.f));
    for (size_t i = 0; i < model.size(); ++i)
        landmarks[PoseModelLandmark(i)] = model[i];
    return landmarks;
}

// Eye centres, nose tip, mouth corners 48 and 54.
inline std::vector<cv::Point2f> Landmarks5(const Pose& pose, const cv::Mat& camera, const cv::Mat& dist = cv::Mat()) {
    return Project(PoseModelPoints5(PoseModelPoints49()), pose, camera, dist);
}

inline std::vector<cv::Point2f> Landmarks(size_t count, const Pose& pose, const cv::Mat& camera,
                                          const cv::Mat& dist = cv::Mat()) {
    return count == kPoseLandmarks5 ? Landmarks5(pose, camera, dist) : Landmarks68(pose, camera, dist);
}

// The point between the eyes of the model, in camera coordinates.
inline cv::Vec3d EyeMidpoint(const Pose& pose) {
    const std::vector<cv::Point3d> five = PoseModelPoints5(PoseModelPoints49());
    const cv::Point3d mid = (five[0] + five[1]) * 0.5;
    return pose.R() * cv::Vec3d(mid.x, mid.y, mid.z) + pose.t;
}

inline double MaxAbsDiff(const cv::Mat& a, const cv::Mat& b) {
    return cv::norm(a, b, cv::NORM_INF);
}

// A fixture with an initialised estimator and an empty log.
class PoseTest : public algo_test::LoggedTest {
protected:
    void SetUp() override {
        algo_test::LoggedTest::SetUp();
        pose.Init(_PoseParam{});
        algo_test::TestLog().clear();
    }

    bool Run(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks) {
        return pose.Process(frame, landmarks, angles, coord, mask);
    }

    TQFacePose pose;
    _PoseAngles angles;
    _FaceCoord coord;
    cv::Mat mask;
};

} // namespace pose_test
