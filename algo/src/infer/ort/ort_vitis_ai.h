// Readies session options for the Vitis AI provider: its options, its cache
// folder and, for an archive, the archive's entries as the cache under its key.
#pragma once

#include "ort_cache_dir.h"

#include <onnxruntime_cxx_api.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

inline constexpr const char* kVitisAiProvider = "VitisAIExecutionProvider";

enum class VitisAiSetup { Ready, NoCacheKey };

// Throws std::runtime_error when the runtime has no Vitis AI provider, before
// anything is made on disk. NoCacheKey: an archive without a usable "md5" entry;
// nothing is written then. The entries stay on disk as long as cacheKeyDir.
VitisAiSetup PrepareVitisAi(const std::filesystem::path& cacheDir, bool isEncrypted,
                            const std::map<std::string, std::string>& entries, Ort::SessionOptions& options,
                            std::optional<OrtCacheKeyDir>& cacheKeyDir);

bool IsProviderAvailable(const std::string& provider);
