// The per-user configuration file: its preparation, the debug override and the
// record of each module's configuration in use.
#include "tqalgo/algo_configs.h"

#include "algo_configs_fs.h"
#include "algo_log.h"
#include "guarded_call.h"
#include "path_text.h"

#include "rinvo/backslash_pairs.h"
#include "rinvo/settings.h"

#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDebugKey = "debug";

// Loads the file; a file the INI class cannot take gives its message instead.
bool LoadSettings(const fs::path& file, Rinvo::Settings& settings, std::string& error) {
    const std::optional<std::string> failure = GuardedCall([&] { settings.readFile(PathToWide(file)); });
    if (failure)
        error = *failure;
    return !failure;
}

// The stored file for a read; false when it is missing or unreadable (logged under
// the caller's tag).
bool LoadForRead(const fs::path& file, Rinvo::Settings& settings, const char* tag) {
    if (!tqalgo::PathExists(file))
        return false;
    std::string error;
    if (!LoadSettings(file, settings, error)) {
        ALGO_LOG_TAG(plog::warning, tag) << "Read config failed: " << error;
        return false;
    }
    return true;
}

// The stored file for a change: as stored, or empty when it is missing or
// unreadable (logged under the caller's tag), so the write makes it anew.
Rinvo::Settings LoadForWrite(const fs::path& file, const char* tag) {
    Rinvo::Settings settings;
    std::string error;
    if (tqalgo::PathExists(file) && !LoadSettings(file, settings, error)) {
        ALGO_LOG_TAG(plog::warning, tag) << "Read config failed: " << error << ", write file anew:" << file.string();
        settings = Rinvo::Settings();
    }
    return settings;
}

// Serialises the preparation of the per-user file, so no module reads it before
// another one has finished creating it.
std::mutex& PreparationMutex() {
    static std::mutex mutex;
    return mutex;
}

// The INI reader hands every backslash back doubled; file names here are bytes,
// so the pairs are halved again to name the file that was written.
fs::path StoredTextToPath(const std::string& text) {
    return fs::path(Rinvo::halveBackslashPairs(text));
}

} // namespace

bool AlgoConfigs::InitAlgoConfigInfo(const fs::path& appPath, fs::path baseDir, const std::string& configName,
                                     bool perUser) {
    ALGO_LOGI << "InitAlgoConfigInfo start: path:" << baseDir.string() << "config: " << configName;

    if (!tqalgo::PathExists(baseDir))
        tqalgo::CreateOwnerOnlyDirectories(baseDir);

    fs::path target = baseDir / configName;
    if (perUser) {
        const fs::path userDir = baseDir / tqalgo::CurrentUserName();
        target = userDir / configName;
        if (!tqalgo::PathExists(userDir))
            tqalgo::CreateOwnerOnlyDirectories(userDir);
    }

    std::lock_guard preparation(PreparationMutex());
    {
        std::lock_guard lock(m_fileMutex());
        RemoveOldConfig(appPath, target, m_globalSection, m_versionName);
    }
    m_configFile = target;

    // A file of the current version stays as it is, hand edits included.
    if (!tqalgo::PathExists(m_configFile)) {
        std::string version;
        GetSDKVersion(appPath, version);
        if (!WriteVersion(version.c_str())) {
            ALGO_LOGE << "WriteVersion failed.";
            return false;
        }
        if (!WriteDebugInfo()) {
            ALGO_LOGE << "WriteDebugInfo failed.";
            return false;
        }
    }

    ALGO_LOGI << "InitAlgoConfigInfo end: path:" << baseDir.string() << "config: " << configName;
    return true;
}

bool AlgoConfigs::UpdateAlgoConfig(const std::string& moduleName, const fs::path& selectedConfig,
                                   fs::path& configInUse) {
    ALGO_LOGI << "UpdateAlgoConfig start.";

    bool debug = false;
    if (!ReadDebugInfo(debug)) {
        ALGO_LOGE << "ReadDebugInfo failed.";
        return false;
    }

    if (debug) {
        ALGO_LOGW << moduleName << " use debug mode, read config from user defined from algoConfig.ini.";
        std::string value;
        if (!ReadModuleConfig(moduleName, value)) {
            ALGO_LOGE << "ReadModuleConfig failed.";
            return false;
        }
        configInUse = StoredTextToPath(value);
    } else {
        ALGO_LOGI << moduleName << " use pregenerate config: " << selectedConfig.string();
        if (!WriteModuleConfig(moduleName, selectedConfig.string())) {
            ALGO_LOGE << "WriteModuleConfig failed.";
            return false;
        }
        configInUse = selectedConfig;
    }

    ALGO_LOGI << "UpdateAlgoConfig end.";
    return true;
}

bool AlgoConfigs::ReadDebugInfo(bool& debug) {
    // Writes replace the file in place; never read one half written.
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings;
    if (!LoadForRead(m_configFile, settings, "AlgoConfigs::ReadDebugInfo"))
        return false;
    int value = 0;
    if (!settings.getInt(m_debugSection.c_str(), kDebugKey, value, true))
        return false;
    debug = value != 0;
    return true;
}

bool AlgoConfigs::ReadModuleConfig(const std::string& key, std::string& value) {
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings;
    if (!LoadForRead(m_configFile, settings, "AlgoConfigs::ReadModuleConfig"))
        return false;
    return settings.getString(m_moduleSection.c_str(), key.c_str(), value, true);
}

bool AlgoConfigs::ReadVersion(std::string version) {
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings;
    if (!LoadForRead(m_configFile, settings, "AlgoConfigs::ReadVersion"))
        return false;
    return settings.getString(m_globalSection.c_str(), m_versionName.c_str(), version, true);
}

bool AlgoConfigs::WriteDebugInfo() {
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings = LoadForWrite(m_configFile, "AlgoConfigs::WriteDebugInfo");
    settings.setDouble(m_debugSection.c_str(), kDebugKey, 0);
    return settings.writeFile(PathToWide(m_configFile));
}

bool AlgoConfigs::WriteModuleConfig(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings = LoadForWrite(m_configFile, "AlgoConfigs::WriteModuleConfig");
    // A repeated preparation records the same file: the per-user file stays untouched.
    std::string stored;
    if (settings.getString(m_moduleSection.c_str(), key.c_str(), stored, true) &&
        StoredTextToPath(stored) == fs::path(value))
        return true;
    settings.setValuef(m_moduleSection.c_str(), key.c_str(), value.c_str());
    return settings.writeFile(PathToWide(m_configFile));
}

bool AlgoConfigs::WriteVersion(const char* version) {
    std::lock_guard lock(m_fileMutex());
    Rinvo::Settings settings = LoadForWrite(m_configFile, "AlgoConfigs::WriteVersion");
    settings.setValuef(m_globalSection.c_str(), m_versionName.c_str(), version);
    return settings.writeFile(PathToWide(m_configFile));
}
