#pragma once

#include "lumora/recorder/recorder_params.h"

#include <opencv2/core/mat.hpp>

#include <mutex>

namespace lumora::recorder {

// The newest canvas picture (single-channel I420), shared by reference, never copied.
class VideoCaptureSource {
public:
    explicit VideoCaptureSource(const CaptureParams& params) : params_(params) {}
    ~VideoCaptureSource();

    void setFrame(const cv::Mat& picture);
    bool getFrame(cv::Mat& picture, int cols, int rows);
    void getSize(int& width, int& height) const;

private:
    CaptureParams params_;
    std::mutex mutex_;
    cv::Mat newest_;
};

} // namespace lumora::recorder
