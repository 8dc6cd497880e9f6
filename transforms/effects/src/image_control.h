// The manual picture adjustments: brightness, contrast, saturation, sharpness and
// colour temperature, each applied only when it differs from its neutral value.
#pragma once

#include "lutransforms/itransform.h"

namespace tqlu::qlm {

class ImageControl : public ITransform {
public:
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The weight of the blurred picture in the unsharp mask: 0 (off) to -10.
    static double sharpnessWeight(int32_t sharpness);
};

} // namespace tqlu::qlm
