// The picture the keystone pipeline sees: a centred 4:3 (landscape) or 3:4
// (portrait) part of the frame, scaled bilinearly to the network size, and the
// geometry that maps its corners back into the frame.
#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>

struct KstPreInfo {
    int32_t srcWidth = 0;
    int32_t srcHeight = 0;
    float scale = 1.0f; // frame length of one picture pixel
    int32_t offset = 0; // frame pixels cut off before the crop
    // The cut is along the rows (top) rather than the columns (left). Portrait frames
    // are cut along the rows; so are landscape frames nearer to square than 4:3, and
    // portrait or square frames nearer to square than 3:4 are cut along the columns.
    bool offsetOnRows = false;
};

// net is the landscape size (640 x 480); a portrait or square frame is handed over
// as its transpose. False, logged, for an empty frame.
bool BaseKstPreProcess(const cv::Mat& frame, const cv::Size& net, cv::Mat& picture, KstPreInfo& info);
bool BaseKstPreProcess(const cv::UMat& frame, const cv::Size& net, cv::UMat& picture, KstPreInfo& info);
