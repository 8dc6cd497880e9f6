// lumora-transform: pushes frames through a transformer, the way the main program
// does for a camera stream, and writes what comes out.
#include "frame_sink.h"
#include "frame_source.h"
#include "transform_options.h"

#include <lutransforms/transformer.h>
#include <rinvo/text_convert.h>

#include <plog/Appenders/ConsoleAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace lumora::transform_tool;

int run(TransformOptions& options) {
    std::string error;
    auto source = openSource(options.input, options.frames, error);
    auto sink = source ? openSink(options.output, options.fps, error) : nullptr;
    if (!sink) {
        std::cerr << "lumora-transform: " << error << "\n";
        return kExitFailed;
    }

    tqlu::qlm::TransformSettings& settings = options.settings;
    // Outlives the library's logger, which writes to it until the process ends.
    static plog::ConsoleAppender<plog::TxtFormatter> console(plog::streamStdErr);
    const bool useOpenCL = settings.sysInfo.bUseOpenCL;
    const std::filesystem::path store = options.store.empty() ? std::filesystem::temp_directory_path() /
                                                                    ("lumora-transform-" + std::to_string(::geteuid()))
                                                              : std::filesystem::path(options.store);
    tqlu::qlm::Transformer::initGlobal(Rinvo::utf8ToWide(options.app), store.wstring(), plog::info, &console);
    settings.appInfo = tqlu::qlm::Transformer::getAppInfo();
    tqlu::qlm::Transformer::UpdateSettingsBySysInfo(settings);
    settings.sysInfo.bUseOpenCL = useOpenCL; // the option, not the machine, decides here
    if (!options.app.empty()) {
        try {
            tqlu::qlm::Transformer::algoInitGlobal(settings);
        } catch (const std::runtime_error& failure) {
            std::cerr << "lumora-transform: cannot set up the models in " << options.app << ": " << failure.what()
                      << "\n";
            return kExitFailed;
        }
    }

    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    tqlu::qlm::_FrameShareData share;
    cv::Mat frame, out;
    cv::Size streamSize;
    int count = 0;
    while (source->next(frame)) {
        if (frame.size() != streamSize) {
            if (count > 0)
                transformer.onEndStreaming();
            streamSize = frame.size();
            share.frameIndex = 0;
            share.frameWidth = streamSize.width;
            share.frameHeight = streamSize.height;
            share.cameraName = "lumora-transform";
            transformer.onStartStreaming(settings, share);
        }
        ++share.frameIndex;
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        if (!sink->write(out)) {
            std::cerr << "lumora-transform: cannot write frame " << count << " to " << options.output << "\n";
            return kExitFailed;
        }
        ++count;
    }
    if (count > 0)
        transformer.onEndStreaming();
    std::cout << "frames: " << count << ", output size: " << out.cols << "x" << out.rows << "\n";
    return count > 0 ? kExitOk : kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    TransformOptions options;
    std::string error;
    if (!parseTransformOptions(args, options, error)) {
        std::cerr << "lumora-transform: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsage;
        return kExitOk;
    }
    return run(options);
}
