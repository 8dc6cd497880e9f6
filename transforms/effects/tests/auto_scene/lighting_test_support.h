// Shared set-up of the lighting-correction tests: the CPU OpenCL device chosen
// before OpenCV's first OpenCL call, and small pictures with a known blur plane.
#pragma once

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>

#include <cstdlib>

namespace lighting_test {

inline bool SelectCpuOpenCL() {
    static const bool available = [] {
        ::setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 1);
        return cv::ocl::haveOpenCL();
    }();
    cv::ocl::setUseOpenCL(available);
    return available;
}

inline cv::Mat RandomPicture(cv::Size size, int type, int seed) {
    cv::Mat picture(size, type);
    cv::RNG rng(seed);
    rng.fill(picture, cv::RNG::UNIFORM, 0, 256);
    return picture;
}

} // namespace lighting_test
