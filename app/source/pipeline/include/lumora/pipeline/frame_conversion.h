// Conversions between Qt video frames and OpenCV matrices. Every plane is read
// and written through its own pointer and bytes per line, so padded rows and
// separately placed chroma planes convert correctly.
#pragma once

#include <QSize>
#include <QVideoFrame>

#include <opencv2/core.hpp>

// Converts a camera frame into 8-bit BGR. Unsupported formats leave out as it was;
// false when the frame cannot be mapped or nothing was converted.
bool CVMatFromQVideoFrame(const QVideoFrame& frame, cv::Mat& out);

// The preview frame: a YUV 4:2:0 planar, BT.601 copy of an I420 matrix.
QVideoFrame videoFrameFromI420(const cv::Mat& i420);

// I420 needs even sides; odd ones round down, never below 2.
QSize evenSize(const QSize& size);
