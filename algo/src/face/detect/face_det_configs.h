// The face detector's own keys in a configuration file: [OpenCLParam] useOpenCL,
// [FaceDet] detThreshold and [FaceDet] algoType.
#pragma once

#include "module/module_key_file.h"

#include <string>

class FaceDetConfigs : public ModuleKeyFile {
public:
    // Created with an empty path on first use, never destroyed.
    static FaceDetConfigs& Instance();

    // Callers hold the module's reader lock (FaceDetFrame().ReaderMutex()) from
    // choosing the file (SetPath) until its read or write is done, so one thread
    // never reads or writes the file another one chose.

    // False without a record when the file is missing; otherwise each output is set
    // as soon as its own key was read, and the first missing key is logged.
    bool ReadFaceDetParam(float& detThreshold, bool& useOpenCL, int& algoType);
    // Loads the file (or starts empty), sets the two [FaceDet] keys, writes it back.
    bool WriteFaceDetParam(const float& detThreshold, const int& algoType);

private:
    FaceDetConfigs() = default;

    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
    std::string m_faceDetSection = "FaceDet";
    std::string m_detThresholdName = "detThreshold";
    std::string m_algoTypeName = "algoType";
};
