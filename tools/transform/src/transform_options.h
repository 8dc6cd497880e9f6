// The command line of lumora-transform.
#pragma once

#include <lutransforms/transform_records.h>

#include <string>
#include <vector>

namespace lumora::transform_tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// kUsage spells this name out again, so the two have to change together.
inline constexpr const char* kLogFile = "lumora-transform.log";

// The option names and the default of 30 are repeated here by hand; keep them in step with
// parseTransformOptions and TransformOptions. The adjacent literals join into one string, so each
// line needs its own newline.
inline constexpr const char* kUsage =
    "usage: lumora-transform [--app DIR] [--store DIR] [--settings FILE] [--set NAME=VALUE]... [--frames N]\n"
    "                        [--fps F] INPUT OUTPUT\n"
    "  INPUT   a picture, a folder of pictures, a video file, or pattern:WIDTHxHEIGHT\n"
    "          (a moving test pattern of --frames frames, 30 unless given)\n"
    "  OUTPUT  a folder, which gets one PNG per frame, or a video file (.avi, .mp4, .mkv)\n"
    "  --app DIR        the application folder with the model archives; the model transforms need it\n"
    "                   (without it they find no model and apply their effect to the whole frame).\n"
    "                   Encrypted archives are opened with the password in LUMORA_MODEL_ARCHIVE_PASSWORD.\n"
    "                   With faces in use, each frame's faces and gallery people are printed.\n"
    "  --store DIR      the library's store folder (default: lumora-transform-<uid> in the temporary folder);\n"
    "                   the library's log goes to lumora-transform.log in it\n"
    "  --settings FILE  settings from the [Transform] section of an INI file; --set comes after it\n"
    "  --fps F          frame rate of a video written from pictures or a pattern (default 30)\n";

// The initial values are what remains when an option is not given; an empty app or store means
// that its option was absent.
struct TransformOptions {
    bool help = false;
    std::string app;
    std::string store;
    std::string input;
    std::string output;
    // The parser refuses numbers below 1, so -1 can only mean that --frames was not given.
    int frames = -1; // all (pattern: 30)
    // Fractions such as 29.97 are accepted.
    double fps = 30;
    tqlu::qlm::TransformSettings settings;
};

// On false, options may be partly filled, because values are stored as they are read.
bool parseTransformOptions(const std::vector<std::string>& args, TransformOptions& options, std::string& error);

} // namespace lumora::transform_tool
