// The face detector's configuration files: its device presets and the choice of
// the one this machine uses.
#include "face/detect/face_det.h"

#include "face/detect/face_det_configs.h"
#include "face/detect/face_det_module.h"
#include "face/detect/face_det_networks.h"
#include "infer/algo_log.h"

#include <mutex>

namespace fs = std::filesystem;

bool FaceDet::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configFile) {
    return FaceDetFrame().GetBestConfigByDeviceInfo(algoParam, configFile, &FaceDet::WriteBaseConfig);
}

// The module keys come first; then every network adds its own sections, so one
// preset configures all three detectors.
bool FaceDet::WriteBaseConfig(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    const FDParam defaults;
    bool written = false;
    {
        const std::lock_guard lock(FaceDetFrame().ReaderMutex());
        FaceDetConfigs& writer = FaceDetConfigs::Instance();
        writer.SetPath(presetFile);
        written = writer.WriteFaceDetParam(defaults.detThreshold, defaults.algoType);
    }
    if (!written) {
        ALGO_LOGE << "WriteFaceDetParam failed.";
        return false;
    }

    for (int32_t algoType = 0; algoType < kFaceNetworkCount; ++algoType) {
        const std::shared_ptr<FaceNetwork> network = MakeFaceNetwork(algoType, nullptr);
        if (!network || !network->WriteBasicInferConfig(algoParam, presetFile, cacheDir)) {
            ALGO_LOGE << FaceNetworkTextsOf(algoType)->writeFailed;
            return false;
        }
    }
    return true;
}
