#include "lutransforms/support/transformer_config.h"

#include "config_file.h"
#include "lutransforms/support/int_list.h"
#include "lutransforms/support/transform_log.h"

#include "rinvo/settings.h"

#include <utility>

namespace tqlu::qlm {

namespace {

// Integers go in as plain decimals: the number formatter's six significant digits
// would store 1048576 as 1.04858e+06, which reads back as 1.
void setInteger(Rinvo::Settings& file, const std::string& section, const std::string& key, long long value) {
    file.setValuef(section.c_str(), key.c_str(), std::to_string(value).c_str());
}

using IntField = int32_t TransformSysInfo::*;
using ListField = std::vector<int32_t> TransformSysInfo::*;

struct ScalarKey {
    const char* key;
    IntField field;
};
struct ListKey {
    const char* key;
    ListField field;
};

constexpr ScalarKey kScalarKeys[] = {
    {"iCLDeviceID", &TransformSysInfo::iCLDeviceID},     {"CPUFrequencyMHz", &TransformSysInfo::CPUFrequencyMHz},
    {"totalMemoryMB", &TransformSysInfo::totalMemoryMB}, {"physicalCores", &TransformSysInfo::physicalCores},
    {"logicalCores", &TransformSysInfo::logicalCores},
};

constexpr ListKey kListKeys[] = {
    {"supportIntelCPU", &TransformSysInfo::supportIntelCPU}, {"supportAMDCPU", &TransformSysInfo::supportAMDCPU},
    {"supportARMCPU", &TransformSysInfo::supportARMCPU},     {"supportNvidiaGPU", &TransformSysInfo::supportNvidiaGPU},
    {"supportIntelGPU", &TransformSysInfo::supportIntelGPU}, {"supportAppleGPU", &TransformSysInfo::supportAppleGPU},
    {"supportAMDGPU", &TransformSysInfo::supportAMDGPU},     {"supportAMDIPU", &TransformSysInfo::supportAMDIPU},
    {"supportIntelVPU", &TransformSysInfo::supportIntelVPU},
};

constexpr const char* kUseOpenCLKey = "bUseOpenCL";

} // namespace

TransformerConfig& TransformerConfig::getInstance() {
    static TransformerConfig* const instance = new TransformerConfig; // never destroyed
    return *instance;
}

void TransformerConfig::setStoreRoot(const std::wstring& root) {
    const std::lock_guard lock(configMutex);
    storeRoot = root;
}

std::wstring TransformerConfig::path() const {
    const std::lock_guard lock(configMutex);
    return filePath;
}

bool TransformerConfig::setPathAndVersion(const std::wstring& path, const std::string& version) {
    const std::lock_guard lock(configMutex);
    filePath = path;
    return editConfigFile(filePath, [&](Rinvo::Settings& file) {
        file.setValuef(globalSection.c_str(), "version", version.c_str());
        return true;
    });
}

bool TransformerConfig::readSystemInfo(TransformSysInfo& out) const {
    const std::lock_guard lock(configMutex);
    return readConfigFile(filePath, [&](const Rinvo::Settings& file) {
        const char* section = systemSection.c_str();
        int value = 0;
        if (!file.getInt(section, kUseOpenCLKey, value, true))
            return false;
        out.bUseOpenCL = value != 0;
        for (const ScalarKey& entry : kScalarKeys) {
            if (!file.getInt(section, entry.key, value, true))
                return false;
            out.*entry.field = value;
        }
        for (const ListKey& entry : kListKeys) {
            std::string text;
            if (!file.getString(section, entry.key, text, true))
                return false;
            out.*entry.field = parseIntList(text);
        }
        return true;
    });
}

bool TransformerConfig::writeSystemInfo(const TransformSysInfo& in) {
    const std::lock_guard lock(configMutex);
    return editConfigFile(filePath, [&](Rinvo::Settings& file) {
        setInteger(file, systemSection, kUseOpenCLKey, in.bUseOpenCL ? 1 : 0);
        for (const ScalarKey& entry : kScalarKeys)
            setInteger(file, systemSection, entry.key, in.*entry.field);
        for (const ListKey& entry : kListKeys)
            file.setValuef(systemSection.c_str(), entry.key, joinIntList(in.*entry.field).c_str());
        return true;
    });
}

bool TransformerConfig::getFlag(const std::string& section, const std::string& key, bool& out) const {
    int value = 0;
    if (!getInt(section, key, value))
        return false;
    out = value != 0;
    return true;
}

bool TransformerConfig::getDebug(bool& out) const {
    return getFlag(globalSection, debugKey, out);
}
bool TransformerConfig::getFaceDACacheReady(bool& out) const {
    return getFlag(faceDASection, cacheReadyKey, out);
}
bool TransformerConfig::getFaceSegCacheReady(bool& out) const {
    return getFlag(faceSegSection, cacheReadyKey, out);
}
bool TransformerConfig::getKeystoneCacheReady(bool& out) const {
    return getFlag(keystoneSection, cacheReadyKey, out);
}
bool TransformerConfig::getBkgCacheReady(const std::string& key, bool& out) const {
    return getFlag(backgroundSection, key, out);
}
bool TransformerConfig::setFaceDACacheReady(bool ready) {
    return setInt(faceDASection, cacheReadyKey, ready ? 1 : 0);
}
bool TransformerConfig::setFaceSegCacheReady(bool ready) {
    return setInt(faceSegSection, cacheReadyKey, ready ? 1 : 0);
}
bool TransformerConfig::setKeystoneCacheReady(bool ready) {
    return setInt(keystoneSection, cacheReadyKey, ready ? 1 : 0);
}
bool TransformerConfig::setBkgCacheReady(const std::string& key, bool ready) {
    return setInt(backgroundSection, key, ready ? 1 : 0);
}

bool TransformerConfig::getInt(const std::string& section, const std::string& key, int& out) const {
    const std::lock_guard lock(configMutex);
    return readConfigFile(
        filePath, [&](const Rinvo::Settings& file) { return file.getInt(section.c_str(), key.c_str(), out, true); });
}

bool TransformerConfig::getFloat(const std::string& section, const std::string& key, float& out) const {
    const std::lock_guard lock(configMutex);
    return readConfigFile(
        filePath, [&](const Rinvo::Settings& file) { return file.getFloat(section.c_str(), key.c_str(), out, true); });
}

bool TransformerConfig::setInt(const std::string& section, const std::string& key, int value) {
    const std::lock_guard lock(configMutex);
    return editConfigFile(filePath, [&](Rinvo::Settings& file) {
        setInteger(file, section, key, value);
        return true;
    });
}

bool TransformerConfig::setFloat(const std::string& section, const std::string& key, float value) {
    const std::lock_guard lock(configMutex);
    return editConfigFile(filePath,
                          [&](Rinvo::Settings& file) { return file.setDouble(section.c_str(), key.c_str(), value); });
}

} // namespace tqlu::qlm
