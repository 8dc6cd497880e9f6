// What the face pose transform needs of the face analysis library, behind an
// interface so tests can hand in an estimator with known answers.
#pragma once

#include "tqalgo/face_pose_records.h"

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tqlu::qlm {

class PoseEstimator {
public:
    virtual ~PoseEstimator() = default;
    virtual void init(const _PoseParam& param) = 0;
    virtual bool estimate(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                          _FaceCoord& coord, cv::Mat& skinMask) = 0;
};

using PoseEstimatorFactory = std::function<std::shared_ptr<PoseEstimator>()>;

// The library's head-pose estimator.
std::shared_ptr<PoseEstimator> makeLibraryPoseEstimator();

} // namespace tqlu::qlm
