// Annotates the framed faces with their head pose and a skin mask on the frames on
// which faces were detected; never changes the picture. The estimator is set up on
// a start-up worker thread.
#pragma once

#include "pose_estimator.h"
#include "start_worker.h"

#include "lutransforms/itransform.h"

#include <atomic>

namespace tqlu::qlm {

class TQFacePoseTransform : public ITransform {
public:
    explicit TQFacePoseTransform(PoseEstimatorFactory factory = &makeLibraryPoseEstimator);
    ~TQFacePoseTransform() override;

    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // Sets up the estimator with the parameters handed to this worker.
    void Start(const _PoseParam& param);
    // Returns when no start-up worker runs any more.
    void waitForWorker();

private:
    PoseEstimatorFactory factory;
    _PoseParam poseParam;
    std::shared_ptr<PoseEstimator> poseEstimator;
    std::atomic<bool> initialised{false};
    // Last member: it is destroyed first and waits for a running worker.
    StartWorker worker;
};

} // namespace tqlu::qlm
