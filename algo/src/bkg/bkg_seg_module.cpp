#include "bkg/bkg_seg_module.h"

ModuleFrame& BkgSegFrame() {
    // The background module never runs on an NPU, whatever the user's switches say.
    static ModuleFrame* const frame = new ModuleFrame(ModuleSpec{
        .moduleName = "bkgSeg",
        .className = "BkgSeg",
        .amdIPUSwitch = false,
        .intelVPUSwitch = false,
        .amdNPUFeature = nullptr,
        .intelNPUFeature = nullptr,
    });
    return *frame;
}

const std::vector<std::string>& BkgModelSizes() {
    static const std::vector<std::string> sizes{"big", "small"};
    return sizes;
}

std::string BkgModelSizeFor(const _SysInfo& sysInfo) {
    return sysInfo.bACPower ? "big" : "small";
}
