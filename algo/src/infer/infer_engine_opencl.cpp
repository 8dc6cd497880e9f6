#include "infer_engine_base.h"

#include "algo_log.h"
#include "process_environment.h"

#include <opencv2/core/ocl.hpp>

#include <cstdlib>

namespace {

// OpenCV's device selection text for each vendor code; null for an unknown code.
const char* DeviceSelection(int32_t clDeviceID) {
    switch (clDeviceID) {
    case 0:
        return "NVIDIA:GPU";
    case 1:
        return "Intel:GPU";
    case 2:
        return "Intel:CPU";
    case 3:
        return "AMD:CPU";
    case 4:
        return "AMD:GPU";
    default:
        return nullptr;
    }
}

} // namespace

void InferEngineBase::SetOpenCL(const _InferenceParam& param) {
    m_useOpenCL = param.useOpenCL;
    if (!m_useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        cv::ocl::setUseOpenCL(false);
        return;
    }
    ALGO_LOGI << "UseOpenCL: true, OpenCL deviceID: " << param.clDeviceID;
    if (param.clContext) {
        m_clContext = param.clContext;
        return;
    }
    const char* selection = DeviceSelection(param.clDeviceID);
    if (!selection) {
        ALGO_LOGW << "Error deviceID: " << param.clDeviceID;
        ALGO_LOGW << "OpenCL will be not used.";
        cv::ocl::setUseOpenCL(false);
        return;
    }
    // OpenCV reads the selection when it first creates its default context, so only
    // the first engine's choice can count; a machine without a matching device gets
    // an empty context and no OpenCL.
    // A choice the process already holds (the transform host's, made before any worker
    // ran, or the user's) stands, and the environment is not written from this thread.
    if (!std::getenv("OPENCV_OPENCL_DEVICE"))
        SetEnvironmentOnce("OPENCV_OPENCL_DEVICE", selection);
    m_clDeviceID = 0;
    cv::ocl::setUseOpenCL(true);
    cv::ocl::Context& context = cv::ocl::Context::getDefault(true);
    for (size_t i = 0; i < context.ndevices(); ++i)
        ALGO_LOGW << "Device index " << i << " name: " << context.device(i).name();
    m_clContext = context.ptr();
}
