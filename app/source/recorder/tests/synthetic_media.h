#pragma once

#include "lumora/recorder/codec_context.h"
#include "lumora/recorder/recorder_params.h"

#include <opencv2/core/mat.hpp>

namespace lumora::recorder::test {

VideoParams videoParams(int width, int height, int fps);

// A single-channel I420 picture with a pattern that moves with `index`.
cv::Mat makeI420(int width, int height, int index);
// One block of a 440 Hz tone in the encoder's planar float format.
FramePtr makeToneBlock(const AVCodecContext& encoder, int64_t firstSample);

} // namespace lumora::recorder::test
