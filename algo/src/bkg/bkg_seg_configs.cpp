#include "bkg/bkg_seg_configs.h"

#include "rinvo/settings.h"

BkgSegConfigs& BkgSegConfigs::Instance() {
    static BkgSegConfigs* const instance = new BkgSegConfigs;
    return *instance;
}

bool BkgSegConfigs::ReadBkgSegParam(bool& useOpenCL, uint32_t& algoType, float& detThreshold, bool& useOpticalFlow) {
    Rinvo::Settings settings;
    if (!Load(settings))
        return false;
    constexpr const char* kTag = "BkgSegConfigs::ReadBkgSegParam";
    int value = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), value, true))
        return Missing(kTag, m_openCLSection, m_useOpenCLName);
    useOpenCL = value != 0;
    if (!settings.getInt(m_bkgSegSection.c_str(), m_algoTypeName.c_str(), value, true))
        return Missing(kTag, m_bkgSegSection, m_algoTypeName);
    algoType = static_cast<uint32_t>(value);
    settings.getFloat(m_bkgSegSection.c_str(), m_detThresholdName.c_str(), detThreshold, true);
    if (!settings.getInt(m_bkgSegSection.c_str(), m_useOpticalFlowName.c_str(), value, true))
        return Missing(kTag, m_bkgSegSection, m_useOpticalFlowName);
    useOpticalFlow = value != 0;
    return true;
}

bool BkgSegConfigs::WriteBkgSegParam(const int32_t& algoType, const float& detThreshold,
                                     const int32_t& useOpticalFlow) {
    const std::lock_guard lock(m_writeMutex);
    return Update([&](Rinvo::Settings& settings) {
        settings.setDouble(m_bkgSegSection.c_str(), m_algoTypeName.c_str(), algoType);
        settings.setDouble(m_bkgSegSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_bkgSegSection.c_str(), m_useOpticalFlowName.c_str(), useOpticalFlow);
    });
}
