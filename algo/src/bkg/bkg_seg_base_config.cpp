// The background module's configuration files: its device presets in both model
// sizes and the choice of the one this machine uses.
#include "bkg/bkg_seg.h"

#include "bkg/bkg_seg_configs.h"
#include "bkg/bkg_seg_module.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "infer/algo_log.h"

#include <mutex>

namespace fs = std::filesystem;

bool BkgSeg::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configFile) {
    return BkgSegFrame().GetBestConfigByDeviceInfo(algoParam, configFile, BkgModelSizes(),
                                                   BkgModelSizeFor(algoParam.sysInfo), &BkgSeg::WriteBaseConfig);
}

// The module keys come first; then both networks add their sections, so one preset
// configures either algorithm type.
bool BkgSeg::WriteBaseConfig(const _AlgoParam& algoParam, const std::string& size, const fs::path& presetFile,
                             const fs::path& cacheDir) {
    const BkgParam defaults;
    const int32_t useOpticalFlow = defaults.useOpticalFlow ? 1 : 0;
    bool written = false;
    {
        const std::lock_guard lock(BkgSegFrame().ReaderMutex());
        BkgSegConfigs& writer = BkgSegConfigs::Instance();
        writer.SetPath(presetFile);
        written = writer.WriteBkgSegParam(defaults.algoType, defaults.detThreshold, useOpticalFlow);
    }
    if (!written) {
        ALGO_LOGE << "WriteBkgSegParam failed.";
        return false;
    }
    if (!Rvm().WriteBaseInferConfig(algoParam, size, presetFile, cacheDir)) {
        ALGO_LOGE << "BkgSeg-rvm WriteBaseInferConfig failed.";
        return false;
    }
    if (!TQYXSeg().WriteBaseInferConfig(algoParam, size, presetFile, cacheDir)) {
        ALGO_LOGE << "BkgSeg-v8 WriteBaseInferConfig failed.";
        return false;
    }
    return true;
}
