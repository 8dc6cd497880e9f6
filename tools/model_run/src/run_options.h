// The lumora-model-run command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora::model_run {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

extern const char* const kUsage;

struct RunOptions {
    std::filesystem::path config;
    std::string section;
    std::string modelName;
    std::optional<std::filesystem::path> image; // else every input is filled with fill
    float fill = 0.f;
    std::vector<std::pair<std::string, std::vector<int64_t>>> shapes; // in the order given
    bool help = false;
};

// Fills options from the arguments (without the program name); on a usage error
// returns false and says why in error.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);

} // namespace lumora::model_run
