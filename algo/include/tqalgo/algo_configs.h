// The per-user tree of algorithm configuration files under the host's store path:
// module cache and configuration folders, the device presets that fit the machine,
// the per-user file with the library version, the debug switch and each module's
// configuration in use, and the choice of a module's device preset.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/inference_param.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

class TQALGO_API AlgoConfigs {
public:
    // A path written once by the global initialisation and read by engines on
    // other threads.
    class TQALGO_API SharedPath {
    public:
        SharedPath& operator=(const std::filesystem::path& path);
        std::filesystem::path get() const;
        operator std::filesystem::path() const { return get(); }

    private:
        mutable std::mutex m_mutex;
        std::filesystem::path m_path;
    };

    AlgoConfigs();
    AlgoConfigs(const AlgoConfigs& other);
    ~AlgoConfigs();

    // Version of the library file in the application directory, "a.b.c.d";
    // empty when the file carries no version or cannot be read.
    static void GetSDKVersion(const std::filesystem::path& appPath, std::string& version);

    // Creates the module's cache and configuration folders and appends one
    // (cache folder, preset file) pair per preset that fits the machine, "cpu.ini"
    // first. Preset files stamped by another library version are deleted.
    static void MakeBasicFilePaths(const std::string& moduleName, const _AlgoParam& algoParam, bool amdIPUAllowed,
                                   bool intelVPUAllowed, std::vector<std::filesystem::path>& cacheDirs,
                                   std::vector<std::filesystem::path>& presetFiles);

    // Prepares the per-user configuration file (base / user / name with the
    // per-user flag, else base / name) and remembers it.
    bool InitAlgoConfigInfo(const std::filesystem::path& appPath, std::filesystem::path baseDir,
                            const std::string& configName, bool perUser);

    // Applies the debug override of the per-user file, or records the selected
    // preset as the module's configuration in use.
    bool UpdateAlgoConfig(const std::string& moduleName, const std::filesystem::path& selectedConfig,
                          std::filesystem::path& configInUse);

    // The preset file a module uses on this machine: base / user / "configs" /
    // module / preset.
    static std::filesystem::path SelectBaseConfig(const std::filesystem::path& basePath, const _SysInfo& sysInfo,
                                                  const std::string& moduleName, const _NPUInfo& npuInfo);

    // Fills the device fields of the named preset, the model archive and the three
    // engine cache folders below cacheDir.
    static void GenInferParamByDevice(const std::wstring& presetName, const _AlgoParam& algoParam,
                                      const std::wstring& modelPath, const std::filesystem::path& cacheDir,
                                      _InferenceParam& inferParam);

    static const std::wstring CPUName;
    static const std::wstring intel_GPUName;
    static const std::wstring intel_VPUName;
    static const std::wstring amd_GPUName;
    static const std::wstring nvidia_GPUName;
    static const std::wstring amd_IPUName;
    static const std::wstring cacheDir;
    static const std::wstring configDir;
    static const std::string m_globalSection;
    static const std::string m_versionName;

    // The application directory; model archives are found below it.
    static SharedPath m_appPath;

private:
    bool ReadDebugInfo(bool& debug);
    bool ReadModuleConfig(const std::string& key, std::string& value);
    bool ReadVersion(std::string version);
    bool WriteDebugInfo();
    bool WriteModuleConfig(const std::string& key, const std::string& value);
    bool WriteVersion(const char* version);
    static void RemoveOldConfig(const std::filesystem::path& appPath, const std::filesystem::path& file,
                                const std::string& section, const std::string& key);

    // Serialises every load-modify-write of a configuration file in the process.
    static std::mutex& m_fileMutex();

    std::filesystem::path m_configFile;
    std::string m_moduleSection = "ModuleConfig";
    std::string m_debugSection = "DebugConfig";
};
