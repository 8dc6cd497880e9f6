// The INI form of _InferenceParam: one model section per network plus the shared
// sections, and the [Global] version stamp of the library that wrote the file.
#pragma once

#include "tqalgo/inference_param.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace Rinvo {
class Settings;
}

class Configs {
public:
    Configs(const std::filesystem::path& configFile, const std::string& modelSection);

    // False without a message when the file is missing. Parse errors of the file
    // (std::string) and malformed UTF-8 in a path (std::range_error) pass through.
    bool ReadInferParam(_InferenceParam& param);
    // The dynamicNames / dynamicShapes pair of the model section.
    bool ReadDynamicParam(const Rinvo::Settings& settings, _InferenceParam& param);

    // Load the file (or start empty), set the keys, write it back; other keys stay.
    bool WriteInferParam(const _InferenceParam& param);
    bool WriteVersion(const char* version);

private:
    std::filesystem::path m_configFile;
    std::mutex m_writeMutex;
    std::string m_openCLSection = "OpenCLParam";
    std::string m_modelSection = "ModelParam";
    std::string m_inferTypeSection = "InferenceType";
    std::string m_dnnSection = "OpenCVDNNParam";
    std::string m_vinoSection = "OpenVinoParam";
    std::string m_ortSection = "OnnxRuntimeParam";
    std::string m_trtSection = "TensorRTParam";
    std::string m_globalSection = "Global";
};
