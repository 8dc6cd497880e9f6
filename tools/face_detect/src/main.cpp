// lumora-face-detect: runs the face detector on a picture, or detection with
// alignment and tracking over a sequence of pictures, by hand.
#include "detect_options.h"
#include "face_detect.h"
#include "track_faces.h"

#include <tqalgo/algo_records.h>

#include <plog/Appenders/ConsoleAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace lumora::face_detect;
    const std::vector<std::string> args(argv + 1, argv + argc);
    DetectOptions options;
    std::string error;
    if (!parseDetectOptions(args, options, error)) {
        std::cerr << "lumora-face-detect: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsage;
        return kExitOk;
    }
    // The library's records go to the console, apart from the printed faces.
    // Outlives the library's logger, which keeps writing to it until the process ends.
    static plog::ConsoleAppender<plog::TxtFormatter> console(plog::streamStdErr);
    const _LogParam logParam{plog::info, &console, nullptr};
    if (options.track)
        return trackFaces(options, logParam, std::cout, std::cerr);
    return detectFaces(options, logParam, std::cout, std::cerr);
}
