// Turns or mirrors the picture. Quarter turns keep the frame size: the turned
// picture is scaled to the frame height and centred between black bars.
#pragma once

#include "lutransforms/itransform.h"

namespace tqlu::qlm {

class Rotation : public ITransform {
public:
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;
    void onSwitchChanged(bool on) override;

    void rotateAndResize(cv::InputArray input, cv::OutputArray output, bool clockwise,
                         const TransformSettings& settings);
    void rotatePicture(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings, int code);

private:
    bool warnedPortrait = false;
};

} // namespace tqlu::qlm
