#include "keystone/keystone_module.h"

ModuleFrame& KeystoneFrame() {
    // The keystone module never runs on an NPU.
    static ModuleFrame* const frame = new ModuleFrame(ModuleSpec{
        .moduleName = "keystone",
        .className = "Keystone",
        .amdIPUSwitch = false,
        .intelVPUSwitch = false,
        .amdNPUFeature = nullptr,
        .intelNPUFeature = nullptr,
    });
    return *frame;
}
