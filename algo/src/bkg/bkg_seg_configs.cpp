#include "bkg/bkg_seg_configs.h"

#include "infer/algo_log.h"
#include "infer/guarded_call.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

} // namespace

BkgSegConfigs& BkgSegConfigs::Instance() {
    static BkgSegConfigs* const instance = new BkgSegConfigs;
    return *instance;
}

void BkgSegConfigs::SetPath(const fs::path& configFile) {
    const std::lock_guard lock(m_pathMutex);
    m_configFile = configFile;
}

fs::path BkgSegConfigs::Path() const {
    const std::lock_guard lock(m_pathMutex);
    return m_configFile;
}

bool BkgSegConfigs::ReadBkgSegParam(bool& useOpenCL, uint32_t& algoType, float& detThreshold, bool& useOpticalFlow) {
    const fs::path file = Path();
    if (!FileExists(file))
        return false;

    Rinvo::Settings settings;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(file)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    const auto missing = [](const std::string& section, const std::string& key) {
        ALGO_LOG_TAG(plog::error, "BkgSegConfigs::ReadBkgSegParam")
            << "Read " << section << ": " << key << " param failed.";
        return false;
    };

    int value = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), value, true))
        return missing(m_openCLSection, m_useOpenCLName);
    useOpenCL = value != 0;
    if (!settings.getInt(m_bkgSegSection.c_str(), m_algoTypeName.c_str(), value, true))
        return missing(m_bkgSegSection, m_algoTypeName);
    algoType = static_cast<uint32_t>(value);
    settings.getFloat(m_bkgSegSection.c_str(), m_detThresholdName.c_str(), detThreshold, true);
    if (!settings.getInt(m_bkgSegSection.c_str(), m_useOpticalFlowName.c_str(), value, true))
        return missing(m_bkgSegSection, m_useOpticalFlowName);
    useOpticalFlow = value != 0;
    return true;
}

bool BkgSegConfigs::WriteBkgSegParam(const int32_t& algoType, const float& detThreshold,
                                     const int32_t& useOpticalFlow) {
    const std::lock_guard lock(m_writeMutex);
    const fs::path file = Path();
    bool written = false;
    const std::optional<std::string> error = GuardedCall([&] {
        Rinvo::Settings settings;
        if (FileExists(file))
            settings.readFile(PathToWide(file));
        settings.setDouble(m_bkgSegSection.c_str(), m_algoTypeName.c_str(), algoType);
        settings.setDouble(m_bkgSegSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_bkgSegSection.c_str(), m_useOpticalFlowName.c_str(), useOpticalFlow);
        written = settings.writeFile(PathToWide(file));
    });
    return !error && written;
}
