/*
 * Creates the ONNX Runtime session for a model and fills the engine's tables from it. LoadModel
 * finds the file, unpacks it if it is an archive, sets the options for the requested provider,
 * creates the session and then reads its inputs and outputs. Standard exceptions thrown after the
 * path has been found are logged and returned as false.
 */
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "infer_engine_ort.h"
#include "ort_environment.h"
#include "ort_vitis_ai.h"
#include "tqalgo/algo_configs.h"

#include <tqlu/security/model_archive.h>

#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kOrtDirectMl = 1;
constexpr int kOrtVitisAi = 2;
constexpr int kSessionLogFatal = 4;

std::string LogText(const fs::path& path) {
    return path.empty() ? std::string("(null)") : PathToUtf8(path);
}

Ort::SessionOptions BaseSessionOptions(int threads) {
    Ort::SessionOptions options;
    options.SetIntraOpNumThreads(threads);
    options.SetGraphOptimizationLevel(ORT_ENABLE_ALL);
    // Session messages below fatal are dropped. Errors in creating the session still reach the
    // log, as exceptions caught in LoadModel.
    options.SetLogSeverityLevel(kSessionLogFatal);
    return options;
}

} // namespace

bool InferEngineOrt::LoadModel(const InferModelParam& modelParam, const _InferenceParam& ortParam) {
    if (modelParam.precision != "fp32") {
        ALGO_LOGE << "ORT only support fp32 input.";
        return false;
    }
    // The path is tried as given first, and below the application folder only if nothing exists
    // there.
    fs::path modelPath = modelParam.modelPath;
    if (!fs::exists(modelPath)) {
        const fs::path appPath = AlgoConfigs::m_appPath.get();
        modelPath = appPath / modelParam.modelPath;
        if (!fs::exists(modelPath)) {
            ALGO_LOGE << "APP path or ModelPath does not exists: " << LogText(appPath) << ","
                      << LogText(modelParam.modelPath);
            return false;
        }
    }
    ALGO_LOGI << "LoadModel path: " << LogText(modelPath);

    // Lowered before the session and the tables are touched, so a load that breaks off halfway
    // leaves an engine that refuses to run.
    m_loaded = false;
    try {
        m_env = MakeOrtEnv(ORT_LOGGING_LEVEL_ERROR, modelPath.c_str());
        Ort::SessionOptions options = BaseSessionOptions(ortParam.ortThreads);

        // Declared outside the branches because both the provider setup and the session creation
        // read it. It stays empty for a plain model file.
        std::map<std::string, std::string> entries;
        if (modelParam.isEncrypted)
            tqlu::security::decryptFiles(modelPath.string(), entries); // a failure shows as a missing entry

        // Holds the decrypted files for the provider: they go on every way out, and
        // at the latest once the session exists.
        std::optional<OrtCacheKeyDir> cacheKeyDir;
        switch (ortParam.ortType) {
        // No provider is added to the options here, so the session runs on the CPU with just these
        // two settings changed.
        case kOrtDirectMl:
            options.DisableMemPattern();
            options.SetExecutionMode(ORT_PARALLEL);
            ALGO_LOGW << "Ort using Direct ML, device ID: " << ortParam.dmlDeviceID;
            ALGO_LOGW << "Direct ML is not available in this build, the model runs on the CPU.";
            break;
        case kOrtVitisAi:
            // Only a missing cache key ends the load. With any other result the session is still
            // created from the options as they then stand.
            if (PrepareVitisAi(ortParam.ortCachePath, modelParam.isEncrypted, entries, options, cacheKeyDir) ==
                VitisAiSetup::NoCacheKey) {
                ALGO_LOGE << "Dencrypt error for md5.";
                return false;
            }
            ALGO_LOGW << "Ort using Vitis-AI.";
            break;
        default:
            ALGO_LOGW << "Ort using CPU.";
            break;
        }

        if (modelParam.isEncrypted) {
            // With the model name "det", Vitis AI needs the entry "det-ipu.onnx", and every other
            // type, Direct ML included, needs "det.onnx".
            const std::string entryName = m_modelName + (ortParam.ortType == kOrtVitisAi ? "-ipu.onnx" : ".onnx");
            const auto model = entries.find(entryName);
            if (model == entries.end()) {
                ALGO_LOGE << "Dencrypt error for model.";
                return false;
            }
            m_session = std::make_unique<Ort::Session>(m_env, model->second.data(), model->second.size(), options);
        } else {
            m_session = std::make_unique<Ort::Session>(m_env, modelPath.c_str(), options);
        }
        // Released here rather than at the end of the block, so the decrypted files are gone
        // before the tables are read.
        cacheKeyDir.reset();

        // Both calls query the new session, so they have to follow its creation. If either throws,
        // m_session exists but m_loaded stays false, and Process turns images away.
        GetInputInfos(modelParam.dynamicShapes);
        GetOutputInfos();
        m_loaded = true;
        return true;
    } catch (const std::exception& error) {
        ALGO_LOGE << "Failed to init Ort Session: " << error.what();
        return false;
    }
}
