// Its own program: OpenCV chooses its OpenCL device once per process, from the
// environment at that moment.
#include "lutransforms/transformer.h"

#include <gtest/gtest.h>

#include <opencv2/core/ocl.hpp>

#include <cstdlib>

namespace {

// A device id without a device text leaves the selection made outside (here the CPU
// device, which is PoCL on machines without a GPU) as it is.
TEST(OpenCLContextTest, UnlistedDeviceIdKeepsTheOutsideSelectionAndCreatesAContext) {
    ::setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 1);
    if (!cv::ocl::haveOpenCL())
        GTEST_SKIP() << "no OpenCL platform on this machine";
    tqlu::qlm::TransformSettings settings;
    settings.sysInfo.iCLDeviceID = 7;
    settings.sysInfo.bUseOpenCL = true;
    tqlu::qlm::Transformer::setOpenCLDevice(settings);
    EXPECT_STREQ(std::getenv("OPENCV_OPENCL_DEVICE"), ":CPU:");
    EXPECT_TRUE(cv::ocl::useOpenCL());
    EXPECT_NE(settings.openCLContext, nullptr);

    void* first = settings.openCLContext;
    tqlu::qlm::Transformer::setOpenCLDevice(settings);
    EXPECT_EQ(settings.openCLContext, first);
}

} // namespace
