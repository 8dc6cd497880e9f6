// The aligner's configuration files: its device presets and the choice of the one
// this machine uses.
#include "face/align/face_align.h"

#include "face/align/face_align_module.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

namespace fs = std::filesystem;

bool FaceAlign::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configFile) {
    return FaceAlignFrame().GetBestConfigByDeviceInfo(algoParam, configFile, &FaceAlign::WriteBaseConfig);
}

bool FaceAlign::WriteBaseConfig(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    if (!WriteInferConfigNew(algoParam, presetFile, cacheDir)) {
        ALGO_LOGE << "FaceAlign WriteInferConfigNew failed.";
        return false;
    }
    return true;
}

// Every preset starts from the network's defaults, so neither an earlier preset's
// device fields nor a caller's settings from an Init end up in it.
bool FaceAlign::WriteInferConfigNew(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    _InferenceParam inferParam(FaceAlignDefaultModelParam());
    AlgoConfigs::GenInferParamByDevice(PathToWide(presetFile.filename()), algoParam, L"models/fa/TQFaceAlign.edat",
                                       cacheDir, inferParam);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, presetFile, "FaceAlignModelParam", inferParam);
}
