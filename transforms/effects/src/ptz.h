// Digital pan, tilt and zoom: cuts a window out of the frame, smaller by the zoom
// factor and moved by the pan and tilt positions; in fit-view mode the zoom applies
// to the view size, so the window has the view's aspect ratio.
#pragma once

#include "lutransforms/itransform.h"

namespace tqlu::qlm {

class PTZ : public ITransform {
public:
    bool process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                 _FrameShareData& share) override;
    bool isEnabled(const TransformSettings& settings, const _FrameShareData& share) override;

    // The window for a frame of this size, or an empty rectangle when it is the whole frame.
    static cv::Rect window(cv::Size frame, const TransformSettings& settings);

private:
    bool warnedOutside = false;
};

} // namespace tqlu::qlm
