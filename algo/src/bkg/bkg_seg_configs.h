// The background module's own keys in a configuration file: [OpenCLParam] useOpenCL
// and [BkgSeg] algoType, detThreshold, useOpticalFlow.
#pragma once

#include "module/module_key_file.h"

#include <cstdint>
#include <mutex>
#include <string>

class BkgSegConfigs : public ModuleKeyFile {
public:
    // Created with an empty path on first use, never destroyed.
    static BkgSegConfigs& Instance();

    // Callers hold the module's reader lock (BkgSegFrame().ReaderMutex()) from
    // choosing the file (SetPath) until its read or write is done, so one thread
    // never reads or writes the file another one chose.

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    // detThreshold is optional and keeps its value when absent.
    bool ReadBkgSegParam(bool& useOpenCL, uint32_t& algoType, float& detThreshold, bool& useOpticalFlow);
    // Loads the file (or starts empty), sets the three [BkgSeg] keys, writes it back.
    bool WriteBkgSegParam(const int32_t& algoType, const float& detThreshold, const int32_t& useOpticalFlow);

private:
    BkgSegConfigs() = default;

    std::mutex m_writeMutex;
    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_bkgSegSection = "BkgSeg";
    std::string m_algoTypeName = "algoType";
    std::string m_detThresholdName = "detThreshold";
    std::string m_useOpticalFlowName = "useOpticalFlow";
};
