// Straightens a frame onto four corners: the quadrilateral goes onto an upright
// rectangle of the same aspect, fitted into the frame and centred between black
// bands; optionally the illumination is flattened, which whitens paper.
#pragma once

#include <opencv2/core/mat.hpp>

#include <vector>

// corners top-right, top-left, bottom-left, bottom-right. dst has src's size and type.
void PerspectiveCorrect(const cv::Mat& src, const std::vector<cv::Point2f>& corners, cv::Mat& dst);
cv::Mat FlattenIllumination(const cv::Mat& picture, double gamma);
// Anything but four corners leaves dst sharing src, uncopied.
void KstTransform(const cv::Mat& src, const std::vector<cv::Point2f>& corners, bool enhance, cv::Mat& dst);
