// Paths of the configuration tree: the library version, the module folders and
// preset files, and the removal of files stamped by another library version.
#include "tqalgo/algo_configs.h"

#include "algo_configs_fs.h"
#include "algo_log.h"
#include "guarded_call.h"
#include "path_text.h"

#include "rinvo/file_version.h"
#include "rinvo/settings.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

// The file whose version stamps every configuration file.
constexpr const char* kLibraryFileName = "libTQAlgo.so";

} // namespace

const std::wstring AlgoConfigs::cacheDir = L"cache";
const std::wstring AlgoConfigs::configDir = L"configs";
const std::string AlgoConfigs::m_globalSection = "Global";
const std::string AlgoConfigs::m_versionName = "version";
AlgoConfigs::SharedPath AlgoConfigs::m_appPath;

AlgoConfigs::SharedPath& AlgoConfigs::SharedPath::operator=(const fs::path& path) {
    std::lock_guard lock(m_mutex);
    m_path = path;
    return *this;
}

fs::path AlgoConfigs::SharedPath::get() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

AlgoConfigs::AlgoConfigs() = default;

AlgoConfigs::AlgoConfigs(const AlgoConfigs& other) = default;

AlgoConfigs::~AlgoConfigs() = default;

std::mutex& AlgoConfigs::m_fileMutex() {
    static std::mutex mutex;
    return mutex;
}

void AlgoConfigs::GetSDKVersion(const fs::path& appPath, std::string& version) {
    const std::optional<std::string> fileVersion = Rinvo::getFileVersion(PathToWide(appPath / kLibraryFileName));
    version = fileVersion.value_or(std::string());
}

void AlgoConfigs::RemoveOldConfig(const fs::path& appPath, const fs::path& file, const std::string& section,
                                  const std::string& key) {
    if (!tqalgo::PathExists(file))
        return;

    std::string stored;
    bool found = false;
    const std::optional<std::string> readError = GuardedCall([&] {
        const Rinvo::Settings settings(PathToWide(file));
        found = settings.getString(section.c_str(), key.c_str(), stored, true);
    });
    if (readError) {
        // A file the INI class cannot take is stale as well; the caller writes it anew.
        tqalgo::RemoveFile(file);
        ALGO_LOGW << "Read config failed: " << *readError << ", delete file:" << file.string();
        return;
    }

    if (!found) {
        tqalgo::RemoveFile(file);
        ALGO_LOGI << "Read dll version failed, delete file:" << file.string();
        return;
    }

    std::string current;
    GetSDKVersion(appPath, current);
    if (Rinvo::compareVersion(current, stored) != 0) {
        tqalgo::RemoveFile(file);
        ALGO_LOGI << "Current dll:" << current << " is different previous version" << stored
                  << ", delete file:" << file.string();
    }
}

void AlgoConfigs::MakeBasicFilePaths(const std::string& moduleName, const _AlgoParam& algoParam, bool amdIPUAllowed,
                                     bool intelVPUAllowed, std::vector<fs::path>& cacheDirs,
                                     std::vector<fs::path>& presetFiles) {
    const std::string user = tqalgo::CurrentUserName();
    const fs::path moduleCacheDir = algoParam.storePath / cacheDir / moduleName;
    const fs::path moduleConfigDir = algoParam.storePath / user / configDir / moduleName;

    for (const fs::path& dir : {moduleCacheDir, moduleConfigDir}) {
        if (tqalgo::PathExists(dir))
            continue;
        std::error_code error;
        tqalgo::CreateOwnerOnlyDirectories(dir, error);
        if (error) {
            ALGO_LOGE << fs::filesystem_error("create_directories", dir, error).what();
        }
    }

    const auto addPreset = [&](const std::wstring& presetName) {
        cacheDirs.push_back(moduleCacheDir);
        presetFiles.push_back(moduleConfigDir / presetName);
        RemoveOldConfig(algoParam.appPath, presetFiles.back(), m_globalSection, m_versionName);
    };

    const _SysInfo& sysInfo = algoParam.sysInfo;
    addPreset(CPUName);
    if (!sysInfo.supportIntelGPU.empty())
        addPreset(intel_GPUName);
    if (!sysInfo.supportIntelVPU.empty() && intelVPUAllowed)
        addPreset(intel_VPUName);
    if (!sysInfo.supportAMDGPU.empty())
        addPreset(amd_GPUName);
    if (!sysInfo.supportAMDIPU.empty() && amdIPUAllowed)
        addPreset(amd_IPUName);
    if (!sysInfo.supportNvidiaGPU.empty())
        addPreset(nvidia_GPUName);
}
