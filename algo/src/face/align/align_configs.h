// The aligner's module keys in a configuration file: [OpenCLParam] useOpenCL and
// [InferenceType] inferenceType.
#pragma once

#include "module/module_key_file.h"

#include <cstdint>
#include <string>

class AlignConfigs : public ModuleKeyFile {
public:
    // Created with an empty path on first use, never destroyed.
    static AlignConfigs& Instance();

    // Callers hold the module's reader lock (FaceAlignFrame().ReaderMutex()) from
    // choosing the file (SetPath) until its read is done.

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    bool ReadAlignParam(bool& useOpenCL, int32_t& inferenceType);

private:
    AlignConfigs() = default;

    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_inferenceTypeSection = "InferenceType";
    std::string m_inferenceTypeName = "inferenceType";
};
