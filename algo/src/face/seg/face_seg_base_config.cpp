// The face segmenter's configuration files: its device presets and the choice of
// the one this machine uses.
#include "face/seg/face_seg.h"

#include "face/seg/face_seg_module.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kModelFile = L"models/fs/TQFaceSeg.edat";
constexpr const char* kSectionName = "FaceSegModelParam";

} // namespace

bool FaceSeg::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configFile) {
    return FaceSegFrame().GetBestConfigByDeviceInfo(algoParam, configFile, &FaceSeg::WriteBaseConfig);
}

bool FaceSeg::WriteBaseConfig(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    if (!WriteInferConfigNew(algoParam, presetFile, cacheDir)) {
        ALGO_LOGE << "FaceSeg WriteInferConfigNew failed.";
        return false;
    }
    return true;
}

// Each preset starts from the default pre-processing and no device settings, so its
// content depends on the device alone, not on the presets written before it or on
// what a segmenter was last initialised with.
bool FaceSeg::WriteInferConfigNew(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    _InferenceParam param(FaceSegDefaultModelParam());
    AlgoConfigs::GenInferParamByDevice(PathToWide(presetFile.filename()), algoParam, kModelFile, cacheDir, param);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, presetFile, kSectionName, param);
}
