// The keystone module's own keys in a configuration file: [Kst] detThreshold,
// [Kst] algoType and [OpenCLParam] useOpenCL.
#pragma once

#include "module/module_key_file.h"

#include <string>

// Callers hold the module's reader lock (KeystoneFrame().ReaderMutex()) from
// choosing the file (SetPath) until its read or write is done.
class KstConfigs : public ModuleKeyFile {
public:
    // Created with an empty path on first use, never destroyed.
    static KstConfigs& Instance();

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    bool ReadKstParam(float& detThreshold, bool& useOpenCL, int& algoType);
    // Loads the file (or starts empty), sets the two [Kst] keys, writes it back.
    bool WriteKstParam(const float& detThreshold, const int& algoType);

private:
    KstConfigs() = default;

    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_kstSection = "Kst";
    std::string m_algoTypeName = "algoType";
    std::string m_detThresholdName = "detThreshold";
};
