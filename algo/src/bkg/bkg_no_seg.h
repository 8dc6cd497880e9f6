// The background effect without segmentation: the whole frame blurred, grey or
// replaced by the picture, for the frames before the module is initialised.
#pragma once

#include "tqalgo/tq_bkg_seg.h"

#include <opencv2/core/mat.hpp>

#include <string>

// The picture last read and its path; kept between frames.
struct NoSegPicture {
    std::string path;
    cv::Mat image;
};

// False only for an empty source; an unusable picture leaves the source unchanged.
bool BaseProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, NoSegPicture& picture, cv::Mat& dst);
bool BaseProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, NoSegPicture& picture, cv::UMat& dst);
