// The initialisation steps that every module with a single network of its own
// shares: loading the engine with the settings in force, and initialising from the
// configuration prepared for this machine. Records go under the module's own tags.
#pragma once

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"

#include <filesystem>
#include <functional>
#include <string>

class TQInferEngine;

// What the module hands over to the load.
struct SingleNetworkLoad {
    const char* initTag;      // "FaceAlign::Init"; a literal, plog keeps the pointer
    const char* checksFailed; // "FacAlignInit failed."
    std::string modelName;
    std::string inputName;
    const TensorShapeMap* dnnInputShapes; // handed to OpenCV DNN, which does not read them from the model
};

// The engine's Init, the OpenCV DNN input shape, then the module's tensor checks.
bool LoadSingleNetwork(TQInferEngine& engine, const _InferenceParam& param, const SingleNetworkLoad& load,
                       const std::function<bool()>& checks);

// Prepares the module's configuration for this machine, then initialises from the
// file in use (returned in configFile). Module needs GetBestConfigByDeviceInfo
// (static) and Init(path).
template <class Module>
bool InitFromBestConfig(Module& module, const _AlgoParam& algoParam, std::filesystem::path& configFile,
                        const char* initTag) {
    if (!Module::GetBestConfigByDeviceInfo(algoParam, configFile)) {
        ALGO_LOG_TAG(plog::error, initTag) << "GetBestConfigByDeviceInfo failed: " << PathToUtf8(algoParam.storePath);
        return false;
    }
    if (!module.Init(configFile)) {
        ALGO_LOG_TAG(plog::error, initTag) << "Init by config failed: " << PathToUtf8(algoParam.storePath);
        return false;
    }
    return true;
}
