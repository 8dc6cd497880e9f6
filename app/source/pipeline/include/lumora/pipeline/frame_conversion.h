// Conversions between Qt video frames and OpenCV matrices. Every plane is read
// and written through its own pointer and bytes per line, so padded rows and
// separately placed chroma planes convert correctly.
#pragma once

#include <QSize>
#include <QVideoFrame>

#include <opencv2/core.hpp>

// Converts a camera frame into 8-bit BGR. False, with out left as it was, when the
// frame cannot be mapped, its format is not one the camera passes on, or its planes
// are too short; the caller then drops the frame.
bool CVMatFromQVideoFrame(const QVideoFrame& frame, cv::Mat& out);

// The preview frame: a YUV 4:2:0 planar, BT.601 copy of an I420 matrix.
QVideoFrame videoFrameFromI420(const cv::Mat& i420);

// I420 needs even sides; odd ones round down, never below 2.
QSize evenSize(const QSize& size);
