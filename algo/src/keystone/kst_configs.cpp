#include "keystone/kst_configs.h"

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

KstConfigs& KstConfigs::Instance() {
    static KstConfigs* const instance = new KstConfigs;
    return *instance;
}

void KstConfigs::SetPath(const fs::path& configFile) {
    const std::lock_guard lock(m_pathMutex);
    m_configFile = configFile;
}

fs::path KstConfigs::Path() const {
    const std::lock_guard lock(m_pathMutex);
    return m_configFile;
}

bool KstConfigs::ReadKstParam(float& detThreshold, bool& useOpenCL, int& algoType) {
    const fs::path file = Path();
    if (!FileExists(file))
        return false;

    Rinvo::Settings settings;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(file)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    const auto missing = [](const std::string& section, const std::string& key) {
        ALGO_LOG_TAG(plog::error, "KstConfigs::ReadKstParam") << "Read " << section << ": " << key << " param failed.";
        return false;
    };

    if (!settings.getFloat(m_kstSection.c_str(), m_detThresholdName.c_str(), detThreshold, true))
        return missing(m_kstSection, m_detThresholdName);
    int openCL = 0;
    if (!settings.getInt(m_openCLSection.c_str(), m_useOpenCLName.c_str(), openCL, true))
        return missing(m_openCLSection, m_useOpenCLName);
    useOpenCL = openCL != 0;
    if (!settings.getInt(m_kstSection.c_str(), m_algoTypeName.c_str(), algoType, true))
        return missing(m_kstSection, m_algoTypeName);
    return true;
}

bool KstConfigs::WriteKstParam(const float& detThreshold, const int& algoType) {
    const fs::path file = Path();
    bool written = false;
    const std::optional<std::string> error = GuardedCall([&] {
        Rinvo::Settings settings;
        if (FileExists(file))
            settings.readFile(PathToWide(file));
        settings.setDouble(m_kstSection.c_str(), m_detThresholdName.c_str(), detThreshold);
        settings.setDouble(m_kstSection.c_str(), m_algoTypeName.c_str(), algoType);
        written = settings.writeFile(PathToWide(file));
    });
    return !error && written;
}
