// The keystone corners in the frame: back from the pipeline's picture, in a fixed
// angular order, and quadrilaterals with badly unequal diagonals rejected.
#pragma once

#include "keystone/kst_preprocess.h"

#include <opencv2/core/types.hpp>

#include <vector>

std::vector<cv::Point2f> MapCornersToFrame(const std::vector<cv::Point2f>& corners, const KstPreInfo& info);

// Sorts by descending angle around the centre: an upright quadrilateral comes out
// top-right, top-left, bottom-left, bottom-right (y downwards). Four corners whose
// diagonal ratio lies outside [0.65, 1.35] are dropped.
void OrderCorners(std::vector<cv::Point2f>& corners);
