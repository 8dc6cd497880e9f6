// The voting operation's extension library: named in every keystone preset, and
// loaded only from the application's own folder.
#pragma once

#include "tqalgo/inference_param.h"

#include <filesystem>

// The library's file in the application folder.
std::filesystem::path ExtensionLibraryPath(const std::filesystem::path& appDir);

// A configured library outside the application folder is dropped (and logged), so a
// configuration file can never make the engine load code from elsewhere.
void KeepExtensionInAppFolder(_InferenceParam& param);
