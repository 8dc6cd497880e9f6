// The face mask from the segmentation network's output: the output plane resized
// to the frame, clamped to [0, 1] and scaled to 0..255.
#pragma once

#include <opencv2/core/mat.hpp>

// outData holds outSize.area() floats, row by row; it is read, never written. With
// useOpenCL the resize runs on a cv::UMat. False, logged, for an empty source or no
// output data; dst is then left as it was.
bool BasePostProcess(const cv::Mat& srcImage, const cv::Size& outSize, const float* outData, bool useOpenCL,
                     cv::Mat& dstImage);
bool BasePostProcess(const cv::UMat& srcImage, const cv::Size& outSize, const float* outData, bool useOpenCL,
                     cv::UMat& dstImage);
