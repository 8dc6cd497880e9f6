// The command line of lumora-keystone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::keystone_tool {

inline constexpr const char* kUsage =
    "usage: lumora-keystone --app DIR --store DIR [--config FILE] [--enhance] PICTURE --out CORRECTED\n"
    "  prints the four corners of the sheet in PICTURE (top-right, top-left, bottom-left,\n"
    "  bottom-right, in pixels) and writes the picture straightened onto them to CORRECTED\n";

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct KeystoneOptions {
    bool help = false;
    std::filesystem::path app;
    std::filesystem::path store;
    std::optional<std::filesystem::path> config;
    bool enhance = false;
    std::filesystem::path picture;
    std::filesystem::path out;
};

// False with the reason in error for anything the usage does not allow.
bool parseKeystoneOptions(const std::vector<std::string>& args, KeystoneOptions& options, std::string& error);

} // namespace lumora::keystone_tool
