/*
 * Reads and writes the detector's own keys through a single process-wide object. The path chosen
 * on that object is shared state, so each read or write applies to the file chosen last.
 */
#include "face/detect/face_det_configs.h"

#include "rinvo/settings.h"

FaceDetConfigs& FaceDetConfigs::Instance() {
    // A static pointer to a heap object has no destructor run at exit, so code in other static
    // destructors can still call this.
    static FaceDetConfigs* const instance = new FaceDetConfigs;
    return *instance;
}

bool FaceDetConfigs::ReadFaceDetParam(float& detThreshold, bool& useOpenCL, int& algoType) {
    Rinvo::Settings settings;
    if (!Load(settings))
        return false;
    constexpr const char* kTag = "FaceDetConfigs::ReadFaceDetParam";
    int openCL = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), openCL, true))
        return Missing(kTag, m_openCLSection, m_useOpenCLName);
    // Any nonzero number switches OpenCL on, so 2 counts the same as 1.
    useOpenCL = openCL != 0;
    if (!settings.getFloat(m_faceDetSection.c_str(), m_detThresholdName.c_str(), detThreshold, true))
        return Missing(kTag, m_faceDetSection, m_detThresholdName);
    if (!settings.getInt(m_faceDetSection.c_str(), m_algoTypeName.c_str(), algoType, true))
        return Missing(kTag, m_faceDetSection, m_algoTypeName);
    return true;
}

// The OpenCL switch is not set here, though ReadFaceDetParam requires it.
bool FaceDetConfigs::WriteFaceDetParam(const float& detThreshold, const int& algoType) {
    return Update([&](Rinvo::Settings& settings) {
        settings.setDouble(m_faceDetSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_faceDetSection.c_str(), m_algoTypeName.c_str(), algoType);
    });
}
