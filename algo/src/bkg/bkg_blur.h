// The pieces of the background blur: the kernel size of a blur strength, and the
// reduced working copy of the frame in which the person area is filled with the
// colours around it, so the blur does not smear the person into the background.
#pragma once

#include <opencv2/core/mat.hpp>

// The reduced working size of the CPU blur (width x height).
inline const cv::Size kBlurWorkSize(240, 136);

// k = int((r + r) x 10 + 1) with r held to [0, 1]: 1 (no blur) .. 21.
int BlurKernelSize(float blurRatio);

// 1 where the mask (of any size, CV_32FC1) is pure background once reduced to the
// working size, 0 elsewhere; rect bounds the 1s. An empty mask is all background.
void BackgroundIndicator(const cv::Mat& mask, cv::Mat& indicator, cv::Rect& rect);

// The reduced frame (working size) where the indicator is 1; inside rect every
// black pixel is filled from its neighbours three to the side and three above,
// left half from the left, right half from the right.
cv::Mat FillPersonArea(const cv::Mat& reducedFrame, const cv::Mat& indicator, const cv::Rect& rect);
