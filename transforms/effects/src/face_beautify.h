// Skin smoothing: the brightness inside each face's skin-mask rectangle goes through
// an edge-preserving filter and is blended into the picture in place.
#pragma once

#include "lutransforms/itransform.h"

namespace tqlu::qlm {

// Smooths the bounding rectangle of the mask's pixels in picture with the given
// strength (0 keeps the picture, 1 takes the smoothed region). False when the mask
// does not have the picture's size.
bool FaceBeattify(cv::Mat& picture, const cv::Mat& faceMask, float strength);
bool FaceBeattify(cv::UMat& picture, const cv::UMat& faceMask, float strength);

class TQFaceBeautify : public ITransform {
public:
    TQFaceBeautify() { processesInPlace = true; }
    void onSwitchChanged(bool on) override;
    // Writes into the input's pixels and returns false, so the host keeps that picture.
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

private:
    bool useUMat = false;
};

} // namespace tqlu::qlm
