/*
 * Prepares the cache folder, the environment and the session options for the Vitis AI provider. An
 * encrypted model's entries go into a key folder owned by cacheKeyDir. The provider is appended
 * last, so an unusable key leaves the session options untouched.
 */
#include "ort_vitis_ai.h"

#include "infer/algo_configs_fs.h"
#include "infer/process_environment.h"

#include <tqlu/security/entry_name.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

bool IsProviderAvailable(const std::string& provider) {
    const std::vector<std::string> available = Ort::GetAvailableProviders();
    return std::find(available.begin(), available.end(), provider) != available.end();
}

VitisAiSetup PrepareVitisAi(const std::filesystem::path& cacheDir, bool isEncrypted,
                            const std::map<std::string, std::string>& entries, Ort::SessionOptions& options,
                            std::optional<OrtCacheKeyDir>& cacheKeyDir) {
    if (!IsProviderAvailable(kVitisAiProvider))
        throw std::runtime_error("The Vitis-AI execution provider is not available.");

    // The relative file names here and below are resolved against the working directory of the
    // process.
    std::unordered_map<std::string, std::string> providerOptions{{"config_file", "./vaip_config.json"},
                                                                 {"cacheDir", cacheDir.string()}};
    tqalgo::CreateOwnerOnlyDirectories(cacheDir);
    if (isEncrypted) {
        const auto md5 = entries.find("md5");
        if (md5 == entries.end() || !tqlu::security::isPlainEntryName(md5->second))
            return VitisAiSetup::NoCacheKey;
        providerOptions["cacheKey"] = md5->second;
        // An OrtCacheKeyDir already held is destroyed first, folder included, and only then is the
        // new one made. The folder's name equals the cacheKey option.
        cacheKeyDir.emplace(cacheDir, md5->second);
        // A failed write is not fatal: the session is made from the model bytes in
        // memory either way.
        for (const auto& [name, content] : entries)
            cacheKeyDir->WriteEntry(name, content);
    }
    SetEnvironmentOnce("XLNX_VART_FIRMWARE", "./1x4.xclbin");
    // The runtime lists the provider under the long name in kVitisAiProvider but takes this short
    // one for appending.
    options.AppendExecutionProvider("VitisAI", providerOptions);
    return VitisAiSetup::Ready;
}
