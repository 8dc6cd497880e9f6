/*
 * Adapts the TQFacePose library class to the PoseEstimator interface: calls go straight through to
 * a library object that the adapter owns, and callers hold the adapter by a shared pointer to the
 * interface.
 */
#include "pose_estimator.h"

#include "tqalgo/tq_face_pose.h"

namespace tqlu::qlm {

namespace {

class LibraryPoseEstimator : public PoseEstimator {
public:
    void init(const _PoseParam& param) override { pose.Init(param); }
    bool estimate(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                  _FaceCoord& coord, cv::Mat& skinMask) override {
        return pose.Process(frame, landmarks, angles, coord, skinMask);
    }

private:
    TQFacePose pose;
};

} // namespace

std::shared_ptr<PoseEstimator> makeLibraryPoseEstimator() {
    return std::make_shared<LibraryPoseEstimator>();
}

} // namespace tqlu::qlm
