// The canvas arithmetic of the composite: raw I420 rows moved with block copies.
#pragma once

#include "camera_entry.h"

#include <QSize>

#include <opencv2/core/mat.hpp>

namespace lumora::output {

// Whether the record's picture has the layout its width and height promise: one
// contiguous 8-bit plane of width columns and height * 3 / 2 rows.
bool hasI420Layout(const FrameData& frame);

// A black I420 picture of the canvas size.
cv::Mat blackI420(QSize canvas);

// Copies a w x h I420 picture into the canvas at (x, y); nothing when it sticks out.
void copyI420(const cv::Mat& picture, int w, int h, cv::Mat& canvas, QSize canvasSize, int x, int y);

// The cameras drawn in list order. Empty when nothing was drawn, or when some camera's
// frame does not fit its place, which abandons the whole canvas.
cv::Mat composeCanvas(const CameraList& cameras, QSize canvas);

} // namespace lumora::output
