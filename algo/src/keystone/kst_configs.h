// The keystone module's own keys in a configuration file: [Kst] detThreshold,
// [Kst] algoType and [OpenCLParam] useOpenCL.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

class KstConfigs {
public:
    // Created with an empty path on first use, never destroyed.
    static KstConfigs& Instance();

    KstConfigs(const KstConfigs&) = delete;
    KstConfigs& operator=(const KstConfigs&) = delete;

    // Callers hold the module's reader lock (KeystoneFrame().ReaderMutex()) from
    // choosing the file until its read or write is done.
    void SetPath(const std::filesystem::path& configFile);

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    bool ReadKstParam(float& detThreshold, bool& useOpenCL, int& algoType);
    // Loads the file (or starts empty), sets the two [Kst] keys, writes it back.
    bool WriteKstParam(const float& detThreshold, const int& algoType);

private:
    KstConfigs() = default;
    std::filesystem::path Path() const;

    mutable std::mutex m_pathMutex;
    std::filesystem::path m_configFile;
    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_kstSection = "Kst";
    std::string m_algoTypeName = "algoType";
    std::string m_detThresholdName = "detThreshold";
};
