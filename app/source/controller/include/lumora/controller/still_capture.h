// Still pictures of the canvas: whether a target can be written, and the frozen
// canvas written as a JPEG-encoded picture file.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <QString>
#include <QUrl>

#include <opencv2/core/mat.hpp>

namespace lumora::controller {

// False for an invalid URL and for an existing folder in which no file can be
// created; true for anything else (a file, or a path that does not exist yet).
bool checkUrl(const QUrl& url);

// The record's I420 picture as BGR; empty when the record holds no picture.
cv::Mat stillToBgr(const FrameData& frame);

// The picture JPEG-encoded into `path`. True only when every byte reached the file;
// a failed write leaves an existing file as it was.
bool writeJpegStill(const cv::Mat& bgr, const QString& path);

} // namespace lumora::controller
