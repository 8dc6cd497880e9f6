// Finds the faces of the frame for every face-based transform and publishes them in
// the share record. Detection runs on every n-th frame, n negotiated between the
// features that need faces; the detector is set up on a start-up worker thread.
#pragma once

#include "face_detector.h"
#include "start_worker.h"
#include "steady_clock.h"

#include "lutransforms/itransform.h"

#include <atomic>
#include <memory>

namespace tqlu::qlm {

class FaceDetectTransform : public ITransform {
public:
    // logParam: where the detector's log goes; nullptr takes the host's block.
    explicit FaceDetectTransform(FaceDetectorFactory factory = &makeLibraryFaceDetector,
                                 SteadyClock clock = systemSteadyClock(), const _LogParam* logParam = nullptr);
    ~FaceDetectTransform() override;

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    void Start();
    // Returns when no start-up worker runs any more.
    void waitForWorker();
    void detectFaces(cv::InputArray input, _FrameShareData& share);
    static void preGenerateCache(const _LogParam* logParam,
                                 const FaceDetectorFactory& factory = &makeLibraryFaceDetector);

    // The detection interval for these settings: the smallest wish of the active
    // groups, capped at 60, or the recommendation when no group wishes.
    static int chooseInterval(const TransformSettings& settings, int recommended);
    // The fallback interval for a mean detection time: 10 frames per 5 ms, 20 to 60.
    static int recommendInterval(double meanMillis);
    // One published face from one detection result.
    static _FaceData toFaceData(const _FaceInfo& info, bool aligned, uint64_t frameIndex);

    int recommendedInterval = 60;
    bool alignFaces = false;
    bool trackFaces = false;

private:
    void resetTiming();
    const _LogParam* currentLogParam() const;

    FaceDetectorFactory factory;
    SteadyClock clock;
    const _LogParam* logParam;
    std::shared_ptr<FaceDetector> detector;
    std::atomic<bool> initialised{false};
    cv::Size frameSize{0, 0};
    int64_t detectCount = 0;
    int64_t detectTicks = 0;
    int64_t detectStartTick = 0;
    bool intervalAdapted = false;
    int adaptCountdown = 5;
    unsigned lastGroups = 0; // the feature groups active on the last frame
    // Last member: it is destroyed first and waits for a running worker.
    StartWorker worker;
};

} // namespace tqlu::qlm
