// The aligner's module keys in a configuration file: [OpenCLParam] useOpenCL and
// [InferenceType] inferenceType.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

class AlignConfigs {
public:
    // Created with an empty path on first use, never destroyed.
    static AlignConfigs& Instance();

    AlignConfigs(const AlignConfigs&) = delete;
    AlignConfigs& operator=(const AlignConfigs&) = delete;

    // Callers hold the module's reader lock (FaceAlignFrame().ReaderMutex()) from
    // choosing the file until its read is done.
    void SetPath(const std::filesystem::path& configFile);

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    bool ReadAlignParam(bool& useOpenCL, int32_t& inferenceType);

private:
    AlignConfigs() = default;
    std::filesystem::path Path() const;

    mutable std::mutex m_pathMutex;
    std::filesystem::path m_configFile;
    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_inferenceTypeSection = "InferenceType";
    std::string m_inferenceTypeName = "inferenceType";
};
