// Fits a picture to an output size by covering it and cropping the centre; it
// never adds borders.
#pragma once

#include <QSize>

#include <opencv2/core.hpp>

// An empty picture leaves out untouched; one of the output size is shared, not copied.
void scaleToOutput(const cv::Mat& picture, cv::Mat& out, const QSize& size);
