// The pieces of the background blur: the kernel size of a blur strength, and the
// reduced working copy of the frame in which the person area is filled with the
// colours around it, so the blur does not smear the person into the background.
#pragma once

#include <opencv2/core/mat.hpp>

// The reduced working size of the CPU blur (width x height).
inline const cv::Size kBlurWorkSize(240, 136);

// The largest kernel side: far beyond any frame, and small enough that a runaway
// ratio neither overflows the conversion nor asks the filter for a huge border.
inline constexpr int kMaxBlurKernel = 1001;

// k = int((r + r) x 10 + 1), single precision and truncated: 1 below a ratio of 0.05,
// 11 at 0.5, 21 at 1, 41 at 2. A ratio that is not above 0 (NaN too) gives 1.
int BlurKernelSize(float blurRatio);

// Only a ratio of 0 (or below) leaves the background as it is; any ratio above 0
// composes through the reduced, filled working copy, even where k is still 1.
inline bool BlursBackground(float blurRatio) {
    return blurRatio > 0.0f;
}

// 1 where the mask (of any size, CV_32FC1) is pure background once reduced to the
// working size, 0 elsewhere; rect bounds the 1s. An empty mask is all background.
void BackgroundIndicator(const cv::Mat& mask, cv::Mat& indicator, cv::Rect& rect);

// The reduced frame (working size) where the indicator is 1; inside rect every
// black pixel is filled from its neighbours three to the side and three above,
// left half from the left, right half from the right.
cv::Mat FillPersonArea(const cv::Mat& reducedFrame, const cv::Mat& indicator, const cv::Rect& rect);
