#include "face/seg/face_seg_postprocess.h"

#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

namespace {

constexpr const char* kTag = "BasePostProcess";

bool Refused(const cv::Size& srcSize, const cv::Size& outSize, const float* outData) {
    if (srcSize.empty()) {
        ALGO_LOG_TAG(plog::error, kTag) << "srcImage is empty.";
        return true;
    }
    if (!outData || outSize.width <= 0 || outSize.height <= 0) {
        ALGO_LOG_TAG(plog::error, kTag) << "outData is empty.";
        return true;
    }
    return false;
}

// The engine's buffer, wrapped without a copy. Nothing below writes to it: the
// resize always writes a separate destination.
cv::Mat Wrap(const cv::Size& outSize, const float* outData) {
    return cv::Mat(outSize, CV_32FC1, const_cast<float*>(outData));
}

// In place on the resized plane: below 0 becomes 0, above 1 becomes 1, then 0..255
// rounded to the nearest integer.
template <class Image> void ClampToMask(Image& mask) {
    cv::threshold(mask, mask, 0, 0, cv::THRESH_TOZERO);
    cv::threshold(mask, mask, 1, 1, cv::THRESH_TRUNC);
    mask.convertTo(mask, CV_8U, 255, 0);
}

template <class Image>
bool PostProcessInto(const Image& srcImage, const cv::Size& outSize, const float* outData, bool useOpenCL,
                     Image& dstImage) {
    if (Refused(srcImage.size(), outSize, outData))
        return false;
    const cv::Mat out = Wrap(outSize, outData);
    Image mask;
    if (useOpenCL) {
        cv::UMat onDevice;
        out.copyTo(onDevice);
        cv::resize(onDevice, mask, srcImage.size(), 0, 0, cv::INTER_LINEAR);
    } else {
        cv::resize(out, mask, srcImage.size(), 0, 0, cv::INTER_LINEAR);
    }
    ClampToMask(mask);
    dstImage = mask;
    return true;
}

} // namespace

bool BasePostProcess(const cv::Mat& srcImage, const cv::Size& outSize, const float* outData, bool useOpenCL,
                     cv::Mat& dstImage) {
    return PostProcessInto(srcImage, outSize, outData, useOpenCL, dstImage);
}

bool BasePostProcess(const cv::UMat& srcImage, const cv::Size& outSize, const float* outData, bool useOpenCL,
                     cv::UMat& dstImage) {
    return PostProcessInto(srcImage, outSize, outData, useOpenCL, dstImage);
}
