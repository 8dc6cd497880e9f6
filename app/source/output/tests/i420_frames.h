// I420 test frames of flat planes, and what a canvas shows at a point.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QPoint>

#include <opencv2/core/mat.hpp>

namespace lumora::output::test {

struct Yuv {
    int y = 0;
    int u = 0;
    int v = 0;
    bool operator==(const Yuv&) const = default;
};

// A valid record of w x h whose three planes hold the given values.
FrameData flatFrame(int width, int height, Yuv colour);

// The Y, U and V samples of the pixel at point in an I420 picture of width x height.
Yuv sampleAt(const cv::Mat& picture, int width, int height, QPoint point);

} // namespace lumora::output::test
