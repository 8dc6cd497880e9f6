// The lumora-bkg-replace command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::bkg_replace {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

extern const char* const kUsage;

struct ReplaceOptions {
    std::filesystem::path app;
    std::filesystem::path store;
    std::optional<std::filesystem::path> config; // else the best one for this machine
    int mode = 1;                                // 0 keep, 1 blur, 2 grey, 3 picture
    float blurRatio = 0.5f;
    std::filesystem::path picture; // the background of mode 3
    bool mainPersonOnly = false;
    bool noSeg = false;           // the whole frame, without segmentation
    std::filesystem::path input;  // a picture, a folder of pictures or a video
    std::filesystem::path output; // a picture, a folder or a video, as the input
    bool help = false;
};

// Fills options from the arguments (without the program name); on a usage error
// returns false and says why in error.
bool parseReplaceOptions(const std::vector<std::string>& args, ReplaceOptions& options, std::string& error);

} // namespace lumora::bkg_replace
