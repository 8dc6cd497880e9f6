/*
 * Translates a device number into the text OpenCV expects in OPENCV_OPENCL_DEVICE and sets it once
 * per process. The machine's platforms are listed first, then matched against a small table of
 * vendors and device kinds. The chosen text is also kept behind a mutex, so that log messages can
 * report it from other threads.
 */
#include "opencl_selection.h"

#include "lutransforms/support/transform_log.h"

#include <opencv2/core/ocl.hpp>

#include <cstdlib>
#include <mutex>

namespace tqlu::qlm {

namespace {

struct DeviceChoice {
    const char* vendor; // as it appears in the platform names
    bool gpu;
};

// The position in this table is the device number, so reordering the entries changes what stored
// numbers mean.
constexpr DeviceChoice kChoices[] = {
    {"NVIDIA", true}, {"Intel", true}, {"Intel", false}, {"AMD", false}, {"AMD", true}};

bool offers(const OpenCLPlatform& platform, bool gpu) {
    return gpu ? platform.hasGPU : platform.hasCPU;
}

std::mutex& selectionMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& selection() {
    static std::string text;
    return text;
}

} // namespace

std::vector<OpenCLPlatform> machineOpenCLPlatforms() {
    std::vector<OpenCLPlatform> found;
    if (!cv::ocl::haveOpenCL())
        return found;
    std::vector<cv::ocl::PlatformInfo> platforms;
    cv::ocl::getPlatfomsInfo(platforms);
    for (const cv::ocl::PlatformInfo& info : platforms) {
        OpenCLPlatform platform{info.name()};
        for (int i = 0; i < info.deviceNumber(); ++i) {
            cv::ocl::Device device;
            info.getDevice(device, i);
            platform.hasCPU |= (device.type() & cv::ocl::Device::TYPE_CPU) != 0;
            platform.hasGPU |= (device.type() & cv::ocl::Device::TYPE_GPU) != 0;
        }
        found.push_back(platform);
    }
    return found;
}

std::string openCLDeviceSelection(int deviceId, const std::vector<OpenCLPlatform>& platforms) {
    if (deviceId < 0 || deviceId >= static_cast<int>(std::size(kChoices)))
        return {};
    // With device 1, a platform named "Intel OpenCL" that has a GPU gives "Intel:GPU"; if the only
    // GPU belongs to "NVIDIA CUDA", the second loop gives ":GPU:".
    const DeviceChoice& choice = kChoices[deviceId];
    const std::string kind = choice.gpu ? "GPU" : "CPU";
    // OpenCV finds the platform by a part of its name, as here.
    for (const OpenCLPlatform& platform : platforms)
        if (platform.name.find(choice.vendor) != std::string::npos && offers(platform, choice.gpu))
            return choice.vendor + (":" + kind);
    for (const OpenCLPlatform& platform : platforms)
        if (offers(platform, choice.gpu))
            return ":" + kind + ":";
    return {};
}

void selectOpenCLDeviceOnce(int deviceId) {
    static std::once_flag selected;
    // Threads that arrive during the first call wait here until it has finished.
    std::call_once(selected, [deviceId] {
        const std::string text = openCLDeviceSelection(deviceId, machineOpenCLPlatforms());
        {
            const std::lock_guard lock(selectionMutex());
            selection() = text;
        }
        // Returning here keeps a value already in the environment; a text that is not empty
        // replaces it.
        if (text.empty()) {
            LT_LOGI << "OpenCL device " << deviceId << ": no such device on this machine, the choice is left to OpenCV";
            return;
        }
        ::setenv("OPENCV_OPENCL_DEVICE", text.c_str(), 1);
        LT_LOGI << "OpenCL device " << deviceId << ": OPENCV_OPENCL_DEVICE=" << text;
    });
}

std::string selectedOpenCLDevice() {
    const std::lock_guard lock(selectionMutex());
    return selection();
}

} // namespace tqlu::qlm
