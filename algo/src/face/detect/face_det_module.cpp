/*
 * Builds the one ModuleFrame the detector's code shares; static initialisation lets concurrent
 * first callers get the same object.
 */
#include "face/detect/face_det_module.h"

ModuleFrame& FaceDetFrame() {
    static ModuleFrame* const frame = new ModuleFrame(ModuleSpec{
        .moduleName = "faceDet",
        .className = "FaceDet",
        .amdIPUSwitch = false,
        .intelVPUSwitch = false,
        .amdNPUFeature = &_SysInfo::bAMDNPUAutoFrame,
        .intelNPUFeature = &_SysInfo::bIntelNPUAutoFrame,
    });
    return *frame;
}
