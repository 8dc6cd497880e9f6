// The lumora-face-detect command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::face_detect {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

extern const char* const kUsage;

struct DetectOptions {
    std::filesystem::path app;
    std::filesystem::path store;
    std::optional<std::filesystem::path> config; // else the best one for this machine
    std::optional<int32_t> algoType;             // else the configuration's
    std::filesystem::path image;                 // the picture of a plain detection
    // Detection with alignment and tracking over the pictures of inputs, in order.
    bool track = false;
    std::vector<std::filesystem::path> inputs; // pictures and folders of pictures
    std::optional<std::filesystem::path> draw; // a picture, or with track a folder
    bool help = false;
};

// Fills options from the arguments (without the program name); on a usage error
// returns false and says why in error.
bool parseDetectOptions(const std::vector<std::string>& args, DetectOptions& options, std::string& error);

} // namespace lumora::face_detect
