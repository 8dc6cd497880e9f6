// The person mask of one frame: filled by a segmentation network or carried over by
// optical flow, read by the compositor.
#pragma once

#include <opencv2/core/mat.hpp>

struct SegMask {
    cv::Mat mask;     // CV_32FC1 of the frame's size, 1 person .. 0 background
    cv::UMat maskGpu; // the same on the OpenCL device, when the producer works there
    cv::Rect roi;     // where the mask applies; outside it the background is taken
};
