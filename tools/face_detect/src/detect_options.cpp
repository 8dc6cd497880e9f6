/*
 * Parses the command line for two ways of working that share most options: plain detection, which
 * takes exactly one picture, and tracking, which takes one or more pictures and folders.
 * Positional words are gathered in a local list, and only after the loop, when --track is known,
 * do they go to image or inputs. The caller must read the field that matches track, as the other
 * one stays empty. On failure options may be partly filled.
 */
#include "detect_options.h"

namespace lumora::face_detect {

const char* const kUsage =
    "usage: lumora-face-detect --app DIR --store DIR [--config FILE] [--algo 0|1|2] IMAGE [--draw OUT.png]\n"
    "       lumora-face-detect --app DIR --store DIR --track [--config FILE] PICTURE|FOLDER... [--draw DIR]\n"
    "Runs the face detector on the picture IMAGE and prints one line per face found:\n"
    "its box (x1 y1 x2 y2), its score and its landmark points, in pixels of the picture.\n"
    "With --track it runs detection with landmark alignment and tracking over a sequence of\n"
    "pictures (the files given, and the pictures of each folder given in name order) as over\n"
    "the frames of a video, and prints per frame each face's box, score, the rectangle of its\n"
    "aligned landmarks, the landmarks, and the head pose angles (degrees) measured from them.\n"
    "  --app     the application folder: the library file, models/fd/ with the detector's and\n"
    "            models/fa/ with the aligner's model archives\n"
    "  --store   the configuration store; without --config the configuration files are\n"
    "            prepared there for this machine (taken as CPU only) and the best ones are used\n"
    "  --config  a configuration file to use instead (with --track it must hold the aligner's\n"
    "            model section too)\n"
    "  --algo    the detector instead of the configuration's: 0 RetinaFace, 1 YOLOv7-face,\n"
    "            2 YOLOX-face, run with that detector's inference settings from the configuration\n"
    "            (not with --track)\n"
    "  --draw    writes the picture with the faces drawn in; with --track a folder that gets\n"
    "            one picture per frame, named after it\n"
    "Encrypted archives are opened with the password in LUMORA_MODEL_ARCHIVE_PASSWORD.\n";

bool parseDetectOptions(const std::vector<std::string>& args, DetectOptions& options, std::string& error) {
    std::vector<std::filesystem::path> inputs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends the parse at once with success, so later words are not looked at and the required
        // fields may be unset. The caller must test help first.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--track") {
            options.track = true;
            continue;
        }
        // Everything that does not begin with two dashes is an input, also a word with a single
        // dash such as "-x". From here on arg is an option that takes a value.
        if (arg.rfind("--", 0) != 0) {
            inputs.emplace_back(arg);
            continue;
        }
        // The value is fetched before the option's name is checked, so an unknown option as the
        // last word is reported as a missing value.
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return false;
        }
        // Stepping i here keeps the value from being read as an input in the next round.
        const std::string& value = args[++i];
        if (value.empty()) {
            error = "empty value for " + arg;
            return false;
        }
        if (arg == "--app") {
            options.app = value;
        } else if (arg == "--store") {
            options.store = value;
        } else if (arg == "--config") {
            options.config = value;
        } else if (arg == "--algo") {
            // Only these three one-character texts pass, so the subtraction gives 0, 1 or 2.
            // detectorParam uses the number as an array index and relies on that range.
            if (value != "0" && value != "1" && value != "2") {
                error = "--algo takes 0, 1 or 2, got: " + value;
                return false;
            }
            options.algoType = value[0] - '0';
        } else if (arg == "--draw") {
            options.draw = value;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    // Both folders are required even when --config is given.
    if (options.app.empty() || options.store.empty() || inputs.empty()) {
        error = "--app, --store and a picture are required";
        return false;
    }
    if (options.track) {
        // Tests whether a value was given, not whether it is nonzero: "--algo 0" is refused with
        // --track as well.
        if (options.algoType) {
            error = "--algo cannot be combined with --track";
            return false;
        }
        // The order of the command line is kept, since it sets the order of the frames.
        options.inputs = std::move(inputs);
        return true;
    }
    // The second input is named in the message, as the first one would have been accepted.
    if (inputs.size() > 1) {
        error = "more than one picture: " + inputs[1].string();
        return false;
    }
    options.image = inputs.front();
    return true;
}

} // namespace lumora::face_detect
