#include "detect_options.h"

namespace lumora::face_detect {

const char* const kUsage =
    "usage: lumora-face-detect --app DIR --store DIR [--config FILE] [--algo 0|1|2] IMAGE [--draw OUT.png]\n"
    "Runs the face detector on the picture IMAGE and prints one line per face found:\n"
    "its box (x1 y1 x2 y2), its score and its landmark points, in pixels of the picture.\n"
    "  --app     the application folder: the library file and models/fd/ with the model archives\n"
    "  --store   the configuration store; without --config the detector's configuration files\n"
    "            are prepared there for this machine (taken as CPU only) and the best one is used\n"
    "  --config  a configuration file of the face detector to use instead\n"
    "  --algo    the detector instead of the configuration's: 0 RetinaFace, 1 YOLOv7-face,\n"
    "            2 YOLOX-face, run with that detector's inference settings from the configuration\n"
    "  --draw    writes the picture with the boxes and points drawn in\n"
    "Encrypted archives are opened with the password in LUMORA_MODEL_ARCHIVE_PASSWORD.\n";

bool parseDetectOptions(const std::vector<std::string>& args, DetectOptions& options, std::string& error) {
    std::optional<std::filesystem::path> image;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg.rfind("--", 0) != 0) {
            if (image) {
                error = "more than one picture: " + arg;
                return false;
            }
            image = arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return false;
        }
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
    if (options.app.empty() || options.store.empty() || !image) {
        error = "--app, --store and a picture are required";
        return false;
    }
    options.image = *image;
    return true;
}

} // namespace lumora::face_detect
