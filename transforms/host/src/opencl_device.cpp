/*
 * Turns the graphics hardware listed in a system-information block into a device number and an
 * OpenCL switch, and at stream start applies that switch to OpenCV, leaving the default context's
 * pointer in the settings.
 */
#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"
#include "opencl_selection.h"
#include "sys_info_detect.h"

#include <opencv2/core/ocl.hpp>

namespace tqlu::qlm {

void applyOpenCLChoice(TransformSysInfo& info) {
    // The order of the tests is the priority: a machine with both AMD and Intel entries gets
    // device 4 with OpenCL off.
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
    // A stored context marks these settings as done. With OpenCL off none is stored, so a repeated
    // call switches it off again.
    if (value.openCLContext)
        return;
    const int id = value.sysInfo.iCLDeviceID;
    // The device itself was chosen once, by the global initialisation.
    if (value.sysInfo.bUseOpenCL) {
        LT_LOGI << "Use OpenCL deviceID: " << id << ", device type:" << selectedOpenCLDevice();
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
