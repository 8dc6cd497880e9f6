// The keystone module's configuration files: its device presets and the choice of
// the one this machine uses.
#include "keystone/keystone.h"

#include "infer/algo_log.h"
#include "keystone/dht/dht.h"
#include "keystone/keystone_module.h"
#include "keystone/kst_configs.h"

#include <mutex>

namespace fs = std::filesystem;

// The frame shared by the modules gets WriteBaseConfig as a callback, which supplies this module's
// preset content.
bool Keystone::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, fs::path& configFile) {
    return KeystoneFrame().GetBestConfigByDeviceInfo(algoParam, configFile, &Keystone::WriteBaseConfig);
}

// Two writers fill the same file in turn, so a failure of the second leaves the module's keys
// already written. The threshold and type come from a default KstParam, not from algoParam.
bool Keystone::WriteBaseConfig(const _AlgoParam& algoParam, const fs::path& presetFile, const fs::path& cacheDir) {
    const KstParam defaults;
    bool written = false;
    {
        // Held from SetPath through the write, since the shared instance has only one path.
        const std::lock_guard lock(KeystoneFrame().ReaderMutex());
        KstConfigs& writer = KstConfigs::Instance();
        writer.SetPath(presetFile);
        written = writer.WriteKstParam(defaults.detThreshold, defaults.algoType);
    }
    if (!written) {
        ALGO_LOGE << "WriteKstParam failed.";
        return false;
    }
    if (!DHT().WriteBaseInferConfig(algoParam, presetFile, cacheDir)) {
        ALGO_LOGE << "Kst Write/Update InferConfig failed.";
        return false;
    }
    return true;
}
