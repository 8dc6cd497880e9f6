// The optical-flow step of the segmentation pipeline: the flow between two grey
// frames measured at 0.7 of their size, and the sampling map that carries the last
// mask along it.
#pragma once

#include <opencv2/core/mat.hpp>
#include <opencv2/video/tracking.hpp>

// Leaves flow unchanged when either frame is empty; the vectors are in pixels of the
// frames' own size.
void BkgOptflow(const cv::Mat& current, const cv::Mat& previous, cv::DISOpticalFlow& flowMaker, cv::Mat& flow);

// map(x, y) = (x - flow.x, y - flow.y), CV_32FC2.
cv::Mat FlowSamplingMap(const cv::Mat& flow);
