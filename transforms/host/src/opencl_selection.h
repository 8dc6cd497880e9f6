// The OpenCL device that OpenCV is to use, chosen once per process from the
// devices this machine really has. OpenCV reads the choice from the environment
// when it first sets up OpenCL, and changing the environment while other threads
// run is not safe, so it is set once, by the global initialisation.
#pragma once

#include <string>
#include <vector>

namespace tqlu::qlm {

struct OpenCLPlatform {
    std::string name;
    bool hasCPU = false;
    bool hasGPU = false;
};

// The OpenCL platforms of this machine and the kinds of device each offers; empty
// without OpenCL.
std::vector<OpenCLPlatform> machineOpenCLPlatforms();

// OpenCV's device selection text for a device choice (0 NVIDIA GPU, 1 Intel GPU,
// 2 Intel CPU, 3 AMD CPU, 4 AMD GPU): "<vendor>:<kind>" when a platform of that
// vendor offers that kind of device, else ":<kind>:" when another platform does,
// else empty (the machine has no such device; any other choice is empty too).
std::string openCLDeviceSelection(int deviceId, const std::vector<OpenCLPlatform>& platforms);

// The first call puts the selection for deviceId into OPENCV_OPENCL_DEVICE (an
// empty selection leaves the environment as it is); later calls change nothing.
void selectOpenCLDeviceOnce(int deviceId);

// The selection made by selectOpenCLDeviceOnce; empty before it or when none fitted.
std::string selectedOpenCLDevice();

} // namespace tqlu::qlm
