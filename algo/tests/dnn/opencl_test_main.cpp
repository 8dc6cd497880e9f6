// OpenCV reads its OpenCL device selection once, when it first creates its context,
// so it is made here before any test runs: the CPU device (PoCL on machines without
// a GPU). OpenCV DNN keeps its OpenCL target to GPUs unless told to allow any device.
// A selection given from outside wins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 0);
    setenv("OPENCV_DNN_OPENCL_ALLOW_ALL_DEVICES", "1", 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
