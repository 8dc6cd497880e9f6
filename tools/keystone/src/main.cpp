// lumora-keystone: finds the corners of a sheet of paper or a whiteboard in a
// photograph and writes the photograph straightened onto them, by hand.
#include "keystone_options.h"

#include <tqalgo/algo_configs.h>
#include <tqalgo/algo_records.h>
#include <tqalgo/tq_keystone.h>

#include <opencv2/imgcodecs.hpp>

#include <plog/Appenders/ConsoleAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace lumora::keystone_tool;
namespace fs = std::filesystem;

// Goes from picture to configuration to detector to output file, and the first step that fails
// ends the run with its own message. The picture comes first, so a wrong path shows before any
// model is prepared.
int Run(const KeystoneOptions& options, const _LogParam& logParam) {
    // imread reports an unreadable file with an empty Mat, hence the test below; IMREAD_COLOR
    // yields three channels in BGR order even for a grey picture.
    const cv::Mat picture = cv::imread(options.picture.string(), cv::IMREAD_COLOR);
    if (picture.empty()) {
        std::cerr << "cannot read the picture " << options.picture.string() << "\n";
        return kExitFailed;
    }
    // Model archives are found below the application folder.
    AlgoConfigs::m_appPath = options.app;
    // Ends up as either the file given with --config, used as it stands, or the one
    // GetBestConfigByDeviceInfo fills in from the two folders.
    fs::path configFile;
    if (options.config) {
        configFile = *options.config;
    } else {
        _AlgoParam algoParam;
        algoParam.appPath = options.app;
        algoParam.storePath = options.store;
        if (!TQKeystone::GetBestConfigByDeviceInfo(algoParam, configFile)) {
            std::cerr << "cannot prepare the configuration in " << options.store.string() << "\n";
            return kExitFailed;
        }
    }
    TQKeystone keystone(logParam);
    if (!keystone.Init(configFile)) {
        std::cerr << "cannot initialise keystone detection from " << configFile.string() << "\n";
        return kExitFailed;
    }
    std::vector<cv::Point2f> corners;
    if (!keystone.Process(picture, corners)) {
        std::cerr << "keystone detection failed\n";
        return kExitFailed;
    }
    // The count goes out before fixed and setprecision take effect; after them a coordinate of
    // 12.34 prints as 12.3.
    std::cout << "corners: " << corners.size() << "\n" << std::fixed << std::setprecision(1);
    for (const cv::Point2f& corner : corners)
        std::cout << corner.x << "," << corner.y << "\n";
    cv::Mat corrected;
    TQKeystone::KstTransform(picture, corners, options.enhance, corrected);
    // imwrite picks the picture format from the extension of the output path.
    if (!cv::imwrite(options.out.string(), corrected)) {
        std::cerr << "cannot write " << options.out.string() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    KeystoneOptions options;
    std::string error;
    if (!parseKeystoneOptions(args, options, error)) {
        std::cerr << "lumora-keystone: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    // Has to come before Run, because a help request leaves the paths unchecked and possibly
    // empty.
    if (options.help) {
        std::cout << kUsage;
        return kExitOk;
    }
    // The library's records go to the console, apart from the printed corners; the
    // appender outlives the library's logger.
    static plog::ConsoleAppender<plog::TxtFormatter> console(plog::streamStdErr);
    return Run(options, _LogParam{plog::info, &console, nullptr});
}
