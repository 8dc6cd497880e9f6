// Keystone correction: straightens every frame onto the published document
// corners, each corner coordinate gliding on a critically damped spring, so the
// correction eases in when a document is found and back out when it is lost.
#pragma once

#include "frame_timing.h"
#include "lutransforms/itransform.h"
#include "steady_clock.h"

#include <array>
#include <memory>
#include <vector>

namespace tqlu::qlm {

class KeystoneTransform : public ITransform {
public:
    explicit KeystoneTransform(SteadyClock clock = systemSteadyClock());

    void onBeginStreaming(TransformSettings& settings, _FrameShareData& share) override;
    void onSwitchChanged(bool on) override;
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // Four corners the warp can use: not two of them at the origin, not degenerate.
    static bool isUsableQuad(const std::vector<cv::Point2f>& corners);
    // Top-right, top-left, bottom-left, bottom-right: descending angle about the centroid.
    static void orderCorners(std::vector<cv::Point2f>& corners);

    float frameInterval = 0.f;
    bool firstFrame = true;
    // x0, y0, x1, y1, x2, y2, x3, y3 of the applied corners.
    std::array<std::unique_ptr<DampedSpring>, 8> cornerSprings;
    std::unique_ptr<FrameIntervalMeter> frameMeter;

private:
    void reset();

    SteadyClock clock;
    cv::Mat result;
};

} // namespace tqlu::qlm
