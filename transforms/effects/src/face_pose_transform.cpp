#include "face_pose_transform.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>
#include <mutex>

namespace tqlu::qlm {

namespace {

std::mutex& startMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

TQFacePoseTransform::TQFacePoseTransform(PoseEstimatorFactory estimatorFactory) : factory(std::move(estimatorFactory)) {
    poseParam.logParam.severity = 4;
    poseParam.logParam.appender = nullptr;
}

TQFacePoseTransform::~TQFacePoseTransform() = default;

bool TQFacePoseTransform::isEnabled(const TransformSettings& s, const _FrameShareData&) {
    return (s.skinSmoothingStatus == 1 && s.skinSmoothingSwitch) || (s.autoCameraStatus == 1 && s.autoCameraSwitch);
}

void TQFacePoseTransform::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
}

void TQFacePoseTransform::waitForWorker() {
    worker.wait();
}

void TQFacePoseTransform::Start(const _PoseParam& param) {
    const std::lock_guard lock(startMutex());
    if (initialised.load(std::memory_order_acquire))
        return;
    poseEstimator = factory();
    poseEstimator->init(param);
    initialised.store(true, std::memory_order_release);
    LT_LOGI << "TQFacePoseTransform:: Init Succeed.";
}

bool TQFacePoseTransform::process(cv::InputArray input, cv::OutputArray, const TransformSettings& settings,
                                  _FrameShareData& share) {
    if (!initialised.load(std::memory_order_acquire)) {
        poseParam.logParam.severity = libraryLogSeverity();
        poseParam.logParam.appender = libraryLogger();
        // The worker reads its own copy: later frames keep writing poseParam.
        worker.launch([this, param = poseParam] { Start(param); });
        return false;
    }
    const cv::Mat picture = input.getMat();
    // Poses follow the detection frames; an interval below 1 means every frame.
    const auto interval = static_cast<uint64_t>(std::max(1, share.faceInterval));
    if (share.frameIndex % interval != 0)
        return false;
    for (_FaceData& face : share.framedFaces) {
        _PoseAngles angles;
        _FaceCoord coord;
        cv::Mat mask;
        if (poseEstimator->estimate(picture, face.landmarks, angles, coord, mask)) {
            face.pitch = angles.upDown;
            face.yaw = angles.turn;
            face.roll = angles.tilt;
        }
        face.faceMask = mask;
        if (settings.sysInfo.bUseOpenCL)
            mask.copyTo(face.faceMaskGpu);
    }
    return false;
}

} // namespace tqlu::qlm
