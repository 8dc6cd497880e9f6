#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"
#include "sys_info_detect.h"

#include <opencv2/core/ocl.hpp>

#include <cstdlib>
#include <string>

namespace tqlu::qlm {

namespace {
constexpr const char* kDeviceTexts[] = {
    "OPENCV_OPENCL_DEVICE=NVIDIA:GPU", "OPENCV_OPENCL_DEVICE=Intel:GPU", "OPENCV_OPENCL_DEVICE=Intel:CPU",
    "OPENCV_OPENCL_DEVICE=AMD:CPU",    "OPENCV_OPENCL_DEVICE=AMD:GPU",
};
} // namespace

const char* openCLDeviceText(int deviceId) {
    if (deviceId < 0 || deviceId >= static_cast<int>(std::size(kDeviceTexts)))
        return "";
    return kDeviceTexts[deviceId];
}

void applyOpenCLChoice(TransformSysInfo& info) {
    if (!info.supportAMDGPU.empty()) {
        info.iCLDeviceID = 4;
        info.bUseOpenCL = false;
    } else if (!info.supportIntelGPU.empty()) {
        info.iCLDeviceID = 1;
        info.bUseOpenCL = true;
    } else if (!info.supportNvidiaGPU.empty()) {
        info.iCLDeviceID = 0;
        info.bUseOpenCL = false;
    } else {
        info.bUseOpenCL = false;
    }
}

void Transformer::setOpenCLDevice(TransformSettings& value) {
    if (value.openCLContext)
        return;
    const int id = value.sysInfo.iCLDeviceID;
    const std::string text = openCLDeviceText(id);
    if (!text.empty()) {
        const auto equals = text.find('=');
        ::setenv(text.substr(0, equals).c_str(), text.substr(equals + 1).c_str(), 1);
    }
    if (value.sysInfo.bUseOpenCL) {
        LT_LOGI << "Use OpenCL deviceID: " << id << ", device type:" << text;
        cv::ocl::setUseOpenCL(true);
        cv::ocl::Context& context = cv::ocl::Context::getDefault(true);
        for (size_t i = 0; i < context.ndevices(); ++i)
            LT_LOGW << "Device index " << i << " name: " << context.device(i).name();
        if (context.ndevices() > 0)
            value.openCLContext = context.ptr();
    } else {
        cv::ocl::setUseOpenCL(false);
        LT_LOGI << "Use OpenCL deviceID: " << id << ", setUseOpenCL: false";
    }
}

} // namespace tqlu::qlm
