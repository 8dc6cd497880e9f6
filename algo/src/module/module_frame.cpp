#include "module/module_frame.h"

#include "infer/algo_configs_fs.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"

#include "tqalgo/algo_configs.h"

#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

ModuleFrame::ModuleFrame(ModuleSpec spec)
    : m_spec(std::move(spec)), m_getBestTag(m_spec.className + "::GetBestConfigByDeviceInfo"),
      m_writeBaseTag(m_spec.className + "::WriteBaseConfig") {}

namespace {

// Every folder of the store that the module reads or writes.
std::vector<fs::path> StoreFolders(const fs::path& store, const std::string& moduleName) {
    const fs::path cache = store / AlgoConfigs::cacheDir;
    const fs::path user = store / tqalgo::CurrentUserName();
    const fs::path configs = user / AlgoConfigs::configDir;
    return {store, cache, cache / moduleName, user, configs, configs / moduleName};
}

} // namespace

bool ModuleFrame::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configInUse,
                                            const PresetWriter& writePreset) {
    const auto unsized = [&writePreset](const _AlgoParam& param, const std::string&, const fs::path& presetFile,
                                        const fs::path& cacheDir) { return writePreset(param, presetFile, cacheDir); };
    return GetBestConfigByDeviceInfo(algoParam, configInUse, {std::string()}, std::string(), unsized);
}

std::string ModuleFrame::ConfigName(const std::string& size) const {
    return size.empty() ? m_spec.moduleName : (fs::path(m_spec.moduleName) / size).string();
}

bool ModuleFrame::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configInUse,
                                            const std::vector<std::string>& sizes, const std::string& chosenSize,
                                            const SizedPresetWriter& writePreset) {
    const char* const tag = m_getBestTag.c_str();
    ALGO_LOG_TAG(plog::info, tag) << "GetBestConfigByDeviceInfo start.";
    for (const fs::path& folder : StoreFolders(algoParam.storePath, m_spec.moduleName)) {
        if (const std::string problem = tqalgo::OwnFolderProblem(folder); !problem.empty()) {
            ALGO_LOG_TAG(plog::error, tag) << "The store folder " << PathToUtf8(folder) << " " << problem << ".";
            return false;
        }
    }
    try {
        return PrepareConfig(algoParam, configInUse, sizes, chosenSize, writePreset);
    } catch (const fs::filesystem_error& error) {
        // The store changed under the check above; no half-prepared state is used.
        ALGO_LOG_TAG(plog::error, tag) << "GetBestConfigByDeviceInfo failed: " << error.what();
        return false;
    }
}

bool ModuleFrame::PrepareConfig(const _AlgoParam& algoParam, fs::path& configInUse,
                                const std::vector<std::string>& sizes, const std::string& chosenSize,
                                const SizedPresetWriter& writePreset) {
    const char* const tag = m_getBestTag.c_str();

    {
        const std::lock_guard lock(m_baseConfigMutex);
        if (!WriteBaseConfig(algoParam, sizes, writePreset)) {
            ALGO_LOG_TAG(plog::error, tag) << "WriteBaseConfig failed.";
            return false;
        }
    }

    const auto configs = std::make_shared<AlgoConfigs>();
    if (!configs->InitAlgoConfigInfo(algoParam.appPath, algoParam.storePath, algoParam.configName, true)) {
        ALGO_LOG_TAG(plog::error, tag) << m_spec.moduleName << " InitAlgoConfigInfo failed.";
        return false;
    }

    const fs::path selected = AlgoConfigs::SelectBaseConfig(algoParam.storePath, algoParam.sysInfo,
                                                            ConfigName(chosenSize), MakeNPUInfo(algoParam.sysInfo));
    fs::path chosen;
    if (!configs->UpdateAlgoConfig(m_spec.moduleName, selected, chosen)) {
        ALGO_LOG_TAG(plog::error, tag) << m_spec.moduleName << " UpdateAlgoConfig failed.";
        return false;
    }

    {
        const std::lock_guard lock(m_bestPathMutex);
        m_bestConfigPath = chosen;
    }
    configInUse = chosen;
    ALGO_LOG_TAG(plog::info, tag) << "GetBestConfigByDeviceInfo end.";
    return true;
}

fs::path ModuleFrame::BestConfigPath() const {
    const std::lock_guard lock(m_bestPathMutex);
    return m_bestConfigPath;
}

_NPUInfo ModuleFrame::MakeNPUInfo(const _SysInfo& sysInfo) const {
    const auto allowed = [&sysInfo](const std::vector<int32_t>& devices, bool _SysInfo::*feature, bool moduleSwitch) {
        return !devices.empty() && feature && sysInfo.*feature && moduleSwitch;
    };
    _NPUInfo npuInfo;
    npuInfo.bAMDIPU = allowed(sysInfo.supportAMDIPU, m_spec.amdNPUFeature, m_spec.amdIPUSwitch);
    npuInfo.bIntelVPU = allowed(sysInfo.supportIntelVPU, m_spec.intelNPUFeature, m_spec.intelVPUSwitch);
    return npuInfo;
}

// Presets that exist already stay as they are: the configuration tree has deleted
// the ones another library version wrote.
bool ModuleFrame::WriteBaseConfig(const _AlgoParam& algoParam, const std::vector<std::string>& sizes,
                                  const SizedPresetWriter& writePreset) {
    const char* const tag = m_writeBaseTag.c_str();
    ALGO_LOG_TAG(plog::info, tag) << "Start to write basic config.";

    for (const std::string& size : sizes) {
        std::vector<fs::path> cacheDirs;
        std::vector<fs::path> presetFiles;
        AlgoConfigs::MakeBasicFilePaths(ConfigName(size), algoParam, m_spec.amdIPUSwitch, m_spec.intelVPUSwitch,
                                        cacheDirs, presetFiles);
        for (size_t i = 0; i < presetFiles.size(); ++i) {
            if (tqalgo::PathExists(presetFiles[i]))
                continue;
            if (!writePreset(algoParam, size, presetFiles[i], cacheDirs[i])) {
                // A half-written preset may already carry the version stamp, and a
                // stamped file is never written again: drop it so the next run does.
                std::error_code ignored;
                fs::remove(presetFiles[i], ignored);
                return false;
            }
        }
    }

    ALGO_LOG_TAG(plog::info, tag) << "Complete to write basic config.";
    return true;
}
