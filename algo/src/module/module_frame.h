// What every algorithm module shares: its process-wide state (name, best
// configuration path, the locks around its preset files and its module reader, its
// NPU switches) and the preparation of its configuration on this machine: write the
// device presets that are missing, prepare the per-user file, select the preset and
// record the configuration in use. The module supplies what goes into one preset
// file; every record is logged under the module's own class name
// ("FaceDet::GetBestConfigByDeviceInfo").
#pragma once

#include "tqalgo/algo_records.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What a module declares about itself.
struct ModuleSpec {
    std::string moduleName; // folder name and configuration key ("faceDet")
    std::string className;  // prefix of the log tags ("FaceDet")
    // The module's own NPU switches; no module runs on an NPU yet.
    bool amdIPUSwitch = false;
    bool intelVPUSwitch = false;
    // The user's switch of the feature the module serves, per NPU kind (null: none).
    bool _SysInfo::*amdNPUFeature = nullptr;
    bool _SysInfo::*intelNPUFeature = nullptr;
};

class ModuleFrame {
public:
    // Writes the module's part of one missing preset file; logs its own failure.
    using PresetWriter = std::function<bool(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                            const std::filesystem::path& cacheDir)>;

    // For modules that ship their networks in several sizes: one preset file per
    // device preset and size, each in the size's own folder below the module's.
    using SizedPresetWriter =
        std::function<bool(const _AlgoParam& algoParam, const std::string& size,
                           const std::filesystem::path& presetFile, const std::filesystem::path& cacheDir)>;

    explicit ModuleFrame(ModuleSpec spec);
    ModuleFrame(const ModuleFrame&) = delete;
    ModuleFrame& operator=(const ModuleFrame&) = delete;

    // Writes the missing presets, then selects and records the configuration in
    // use, which becomes the module's best configuration. Safe from several threads.
    // Fails, logged, when a folder of the store is not the user's own or cannot be read.
    bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configInUse,
                                   const PresetWriter& writePreset);

    // The same for every size in sizes; the configuration in use is taken from the
    // folder of the size chosen for the machine.
    bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configInUse,
                                   const std::vector<std::string>& sizes, const std::string& chosenSize,
                                   const SizedPresetWriter& writePreset);

    // The configuration chosen by the last successful preparation; empty before.
    std::filesystem::path BestConfigPath() const;

    // Held across choosing the module reader's file and the read or write that
    // follows, so two threads never work on each other's file.
    std::mutex& ReaderMutex() { return m_readerMutex; }

private:
    // The preparation itself, once the store's folders are known to be the user's own.
    bool PrepareConfig(const _AlgoParam& algoParam, std::filesystem::path& configInUse,
                       const std::vector<std::string>& sizes, const std::string& chosenSize,
                       const SizedPresetWriter& writePreset);
    // Whether the module may run on each NPU kind on this machine.
    _NPUInfo MakeNPUInfo(const _SysInfo& sysInfo) const;
    bool WriteBaseConfig(const _AlgoParam& algoParam, const std::vector<std::string>& sizes,
                         const SizedPresetWriter& writePreset);
    // The module's folder name, or its size's folder below it.
    std::string ConfigName(const std::string& size) const;

    ModuleSpec m_spec;
    // Alive as long as the frame: plog keeps only the pointer.
    std::string m_getBestTag;
    std::string m_writeBaseTag;
    std::mutex m_baseConfigMutex;
    std::mutex m_readerMutex;
    mutable std::mutex m_bestPathMutex;
    std::filesystem::path m_bestConfigPath;
};
