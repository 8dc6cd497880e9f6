/*
 * Holds the newest picture for the encoder; each accepted one replaces the last, and reading does
 * not remove it, so a slow producer's picture can be handed out repeatedly.
 */
#include "lumora/recorder/video_capture_source.h"

#include <plog/Log.h>

namespace lumora::recorder {

VideoCaptureSource::~VideoCaptureSource() {
    PLOG_DEBUG << "VideoCaptureSource ~ VideoCaptureSource";
}

void VideoCaptureSource::setFrame(const cv::Mat& picture) {
    // I420 stacks the half-size U and V planes under Y: a height of 1080 needs 1620 rows.
    if (picture.cols != params_.width || picture.rows != params_.height * 3 / 2) {
        return;
    }
    std::lock_guard lock(mutex_);
    newest_ = picture;
}

bool VideoCaptureSource::getFrame(cv::Mat& picture, int cols, int rows) {
    std::lock_guard lock(mutex_);
    if (newest_.empty() || newest_.cols != cols || newest_.rows != rows) {
        return false;
    }
    picture = newest_;
    return true;
}

void VideoCaptureSource::getSize(int& width, int& height) const {
    width = params_.width;
    height = params_.height;
}

} // namespace lumora::recorder
