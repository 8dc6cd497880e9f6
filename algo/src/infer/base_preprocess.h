// Turns one BGR camera image into a network's input blob, and reports how
// network-input coordinates map back to the image.
#pragma once

#include "tqalgo/scale_param.h"

#include <opencv2/core.hpp>

#include <string>

// Image is cv::Mat or cv::UMat; the UMat form keeps the image work on UMats so
// OpenCL can run it. The blob is NCHW 32-bit float, or H x W channels-last
// 16-bit float when precision is exactly "fp16". engineKind is carried, not used.
template <class Image>
bool BasePreProcess(const Image& image, int colorType, int scaleType, bool isScale255, const cv::Scalar& means,
                    const cv::Scalar& stds, cv::Size targetSize, int engineKind, cv::Mat& blob, ScaleParam& scaleParam,
                    std::string precision);

extern template bool BasePreProcess<cv::Mat>(const cv::Mat&, int, int, bool, const cv::Scalar&, const cv::Scalar&,
                                             cv::Size, int, cv::Mat&, ScaleParam&, std::string);
extern template bool BasePreProcess<cv::UMat>(const cv::UMat&, int, int, bool, const cv::Scalar&, const cv::Scalar&,
                                              cv::Size, int, cv::Mat&, ScaleParam&, std::string);
