// Scales a picture that an earlier transform cut smaller back to the stream's frame
// size and carries the framed faces into the scaled coordinates.
#pragma once

#include "lutransforms/itransform.h"

namespace tqlu::qlm {

class ResizeResolution : public ITransform {
public:
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // Lets the next aspect-ratio mismatch be logged again.
    static void rearmRatioWarning();
};

} // namespace tqlu::qlm
