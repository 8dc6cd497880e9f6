// Rates how well the camera shows its people (large faces, near the centre, turned
// towards the camera) and publishes the rating, averaged over a few seconds, as the
// stream's AutoCamera score. The picture is never changed.
#pragma once

#include "lutransforms/itransform.h"

#include <vector>

namespace tqlu::qlm {

class AutoCamera : public ITransform {
public:
    void onEndStreaming() override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The score of one frame's faces in a picture of this size.
    static float scoreFrame(const std::vector<_FaceData>& faces, cv::Size picture, const TransformSettings& settings);
    // Scored frames per average: the period in seconds at 30 frames per second,
    // counted in detection frames.
    static int periodFramesFor(int32_t periodSeconds, int32_t faceInterval);

private:
    bool started = false;
    bool poseAvailable = false;
    int periodFrames = 1;
    cv::Size frameSize{0, 0};
    std::vector<float> scores;
    int scoredFrames = 0;
    double averageScore = 0.0;
};

} // namespace tqlu::qlm
