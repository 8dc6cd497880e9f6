/*
 * Reads and writes the keystone module's own settings through the base class, Load for reading and
 * Update for writing. Both act on the path held by the shared instance, so SetPath comes first.
 */
#include "keystone/kst_configs.h"

#include "rinvo/settings.h"

KstConfigs& KstConfigs::Instance() {
    static KstConfigs* const instance = new KstConfigs;
    return *instance;
}

bool KstConfigs::ReadKstParam(float& detThreshold, bool& useOpenCL, int& algoType) {
    Rinvo::Settings settings;
    if (!Load(settings))
        return false;
    constexpr const char* kTag = "KstConfigs::ReadKstParam";
    // The order matters on failure: a missing useOpenCL key leaves the caller with the new
    // threshold but the old flag and type.
    if (!settings.getFloat(m_kstSection.c_str(), m_detThresholdName.c_str(), detThreshold, true))
        return Missing(kTag, m_kstSection, m_detThresholdName);
    int openCL = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), openCL, true))
        return Missing(kTag, m_openCLSection, m_useOpenCLName);
    // Zero is off; every other number, such as 2, is on.
    useOpenCL = openCL != 0;
    if (!settings.getInt(m_kstSection.c_str(), m_algoTypeName.c_str(), algoType, true))
        return Missing(kTag, m_kstSection, m_algoTypeName);
    return true;
}

bool KstConfigs::WriteKstParam(const float& detThreshold, const int& algoType) {
    return Update([&](Rinvo::Settings& settings) {
        settings.setDouble(m_kstSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_kstSection.c_str(), m_algoTypeName.c_str(), algoType);
    });
}
