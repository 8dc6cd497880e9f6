/*
 * Turns a model path into a network in m_net. The path is resolved first, then the network is read
 * either straight from the file or from an archive unpacked into memory, and the OpenCL target is
 * chosen last, on the finished network. Exceptions raised while reading end as a logged false.
 */
#include "infer_engine_dnn.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"

#include <tqlu/security/model_archive.h>

#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// The model file as given, or else below the application folder.
std::optional<std::filesystem::path> ResolveModelPath(const std::filesystem::path& modelPath,
                                                      const std::filesystem::path& appPath) {
    // A relative path is tried against the working directory first, so a file there wins over one
    // of the same name below the application folder.
    if (std::filesystem::exists(modelPath))
        return modelPath;
    // An absolute modelPath replaces appPath in this join, so for such a path the second check
    // repeats the first.
    std::filesystem::path underApp = appPath / modelPath;
    if (std::filesystem::exists(underApp))
        return underApp;
    return std::nullopt;
}

std::string LogText(const std::filesystem::path& path) {
    const std::string text = PathToUtf8(path);
    return text.empty() ? std::string("(null)") : text;
}

} // namespace

bool InferEngineDnn::LoadModel(const InferModelParam& modelParam, bool isDnnOpenCL) {
    if (modelParam.precision != "fp32") {
        ALGO_LOGE << "DNN only support fp32 input.";
        return false;
    }
    const std::filesystem::path appPath = AlgoConfigs::m_appPath.get();
    const auto modelPath = ResolveModelPath(modelParam.modelPath, appPath);
    if (!modelPath) {
        ALGO_LOGE << "APP path or ModelPath does not exists: " << PathToUtf8(appPath) << ","
                  << PathToUtf8(modelParam.modelPath);
        return false;
    }
    ALGO_LOGI << "LoadModel path: " << LogText(*modelPath);

    try {
        if (modelParam.isEncrypted) {
            std::map<std::string, std::string> entries;
            // A failed unpack leaves the map empty and shows up as the missing entry.
            tqlu::security::decryptFiles(modelPath->string(), entries);
            // The key is the name given to SetModelName plus the suffix: the name "det" needs an
            // entry "det.onnx". For an archive, SetModelName therefore has to come before Init.
            const auto entry = entries.find(m_modelName + ".onnx");
            if (entry == entries.end()) {
                ALGO_LOGE << "Dencrypt model error.";
                return false;
            }
            m_net = cv::dnn::readNetFromONNX(entry->second.data(), entry->second.size());
        } else {
            m_net = cv::dnn::readNetFromONNX(modelPath->string());
        }
    } catch (const std::exception& error) {
        ALGO_LOGE << "readNetFromONNX failed: " << error.what();
        return false;
    }
    if (m_net.empty()) {
        ALGO_LOGE << "m_net is empty.";
        return false;
    }

    // Without this step the network keeps OpenCV's default backend and target. The flag is
    // separate from useOpenCL, which SetOpenCL reads.
    if (isDnnOpenCL) {
        ALGO_LOGW << "Dnn inference use OpenCL.";
        m_net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        m_net.setPreferableTarget(cv::dnn::DNN_TARGET_OPENCL);
    }
    return true;
}
