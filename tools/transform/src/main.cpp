// lumora-transform: pushes frames through a transformer, the way the main program
// does for a camera stream, and writes what comes out.
#include "frame_sink.h"
#include "frame_source.h"
#include "transform_options.h"

#include <lutransforms/opencv_threads.h>
#include <lutransforms/transformer.h>
#include <rinvo/text_convert.h>

#include <plog/Appenders/RollingFileAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace lumora::transform_tool;

constexpr std::size_t kLogFileBytes = 5 * 1024 * 1024;

// A feature counts as active only with status 1 and its switch on; either one alone is not enough.
bool active(int32_t status, bool on) {
    return status == 1 && on;
}

// Decides whether run waits for the first detection and prints the faces. A feature that needs
// faces but is absent here would get neither.
bool facesInUse(const tqlu::qlm::TransformSettings& s) {
    return active(s.autoFrameStatus, s.autoFrameSwitch) || active(s.galleryStatus, s.gallerySwitch) ||
           active(s.autoSceneStatus, s.autoSceneSwitch) || active(s.skinSmoothingStatus, s.skinSmoothingSwitch) ||
           active(s.autoCameraStatus, s.autoCameraSwitch);
}

// The face detector is set up on a worker thread; the first frame is pushed through
// until a detection has run, so the written frames all see the faces.
bool waitForFaces(tqlu::qlm::Transformer& transformer, const cv::Mat& frame, tqlu::qlm::TransformSettings& settings,
                  tqlu::qlm::_FrameShareData& share) {
    cv::Mat out;
    // 500 attempts with pauses of 20 ms make 10 s of sleeping; the time spent transforming comes
    // on top.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // The index is put back for each attempt, so the library is shown the same frame 0 again
        // and again. The output is discarded.
        share.frameIndex = 0;
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        if (share.facesUpdated)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void printFaces(int count, const cv::Mat& out, const tqlu::qlm::_FrameShareData& share) {
    std::cout << "frame " << count << ": faces " << share.faces.size() << ", framed " << share.framedFaces.size()
              << ", output " << out.cols << "x" << out.rows;
    if (!share.trackIds.empty()) {
        std::cout << ", gallery";
        // The two lists run in parallel: trackRects needs an entry for each id.
        for (std::size_t i = 0; i < share.trackIds.size(); ++i) {
            const cv::Rect& r = share.trackRects[i];
            std::cout << " " << share.trackIds[i] << ":(" << r.x << "," << r.y << "," << r.width << "," << r.height
                      << ")";
        }
    }
    std::cout << "\n";
}

// Sets up the library once, then sends all frames through one transformer. Settings are changed in
// place, inside the caller's options.
int run(TransformOptions& options) {
    std::string error;
    auto source = openSource(options.input, options.frames, error);
    // Without a source the sink is not opened, so a wrong input creates no output folder and error
    // keeps the source's message.
    auto sink = source ? openSink(options.output, options.fps, error) : nullptr;
    if (!sink) {
        std::cerr << "lumora-transform: " << error << "\n";
        return kExitFailed;
    }

    tqlu::qlm::TransformSettings& settings = options.settings;
    // Remembered because UpdateSettingsBySysInfo works on the same settings; the value is put back
    // after that call.
    const bool useOpenCL = settings.sysInfo.bUseOpenCL;
    // The user id in the name gives each user a separate default folder inside the shared
    // temporary directory.
    const std::filesystem::path store = options.store.empty() ? std::filesystem::temp_directory_path() /
                                                                    ("lumora-transform-" + std::to_string(::geteuid()))
                                                              : std::filesystem::path(options.store);
    std::error_code madeStore;
    std::filesystem::create_directories(store, madeStore);
    // The library's diagnostics go to a log file; the console shows only what this
    // tool reports. The appender outlives the library's logger, which writes to it
    // until the process ends.
    static plog::RollingFileAppender<plog::TxtFormatter> logFile((store / kLogFile).c_str(), kLogFileBytes, 1);
    tqlu::qlm::Transformer::initGlobal(Rinvo::utf8ToWide(options.app), store.wstring(), plog::info, &logFile);
    settings.appInfo = tqlu::qlm::Transformer::getAppInfo();
    tqlu::qlm::Transformer::UpdateSettingsBySysInfo(settings);
    settings.sysInfo.bUseOpenCL = useOpenCL; // the option, not the machine, decides here
    // Without an app folder the algorithm library is not set up, and the wait for faces further
    // down is skipped too.
    if (!options.app.empty()) {
        try {
            tqlu::qlm::Transformer::algoInitGlobal(settings);
        } catch (const std::runtime_error& error) {
            std::cerr << "lumora-transform: cannot set up the algorithm library: " << error.what() << "\n";
            return kExitFailed;
        }
    }
    // Evaluated after the calls above, which receive the settings and may change them.
    const bool faces = facesInUse(settings);
    bool waited = false;

    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    tqlu::qlm::_FrameShareData share;
    cv::Mat frame, out;
    cv::Size streamSize;
    int count = 0;
    while (source->next(frame)) {
        // streamSize starts as 0x0, so the first frame always begins a stream. A later change of
        // size ends that stream and begins another: pictures of 640x480, 640x480 and 800x600 make
        // two streams.
        if (frame.size() != streamSize) {
            // A count above zero means that an earlier frame has opened a stream; at the first
            // frame there is none to end.
            if (count > 0)
                transformer.onEndStreaming();
            streamSize = frame.size();
            share.frameIndex = 0;
            share.frameWidth = streamSize.width;
            share.frameHeight = streamSize.height;
            share.cameraName = "lumora-transform";
            transformer.onStartStreaming(settings, share);
            // The wait happens once per run, at the first frame, even if it times out. Later
            // streams start directly.
            if (faces && !options.app.empty() && !waited) {
                waited = true;
                if (!waitForFaces(transformer, frame, settings, share))
                    std::cerr << "lumora-transform: no face detection after 10 s\n";
                // The stream used for waiting is closed and a new one started, so that the written
                // frames begin a stream of their own.
                transformer.onEndStreaming();
                share.frameIndex = 0;
                transformer.onStartStreaming(settings, share);
            }
        }
        // The library sees indexes from 1 in each stream, while count runs from 0 over the whole
        // run and names frames in the messages.
        ++share.frameIndex;
        // The three calls belong together in this order for each frame, as in waitForFaces.
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        if (faces)
            printFaces(count, out, share);
        if (!sink->write(out)) {
            std::cerr << "lumora-transform: cannot write frame " << count << " to " << options.output << "\n";
            return kExitFailed;
        }
        ++count;
    }
    if (count > 0)
        transformer.onEndStreaming();
    std::cout << "frames: " << count << ", output size: " << out.cols << "x" << out.rows << "\n";
    // An input that delivers no frame, such as a folder without readable pictures, counts as a
    // failure; the size printed is then 0x0.
    return count > 0 ? kExitOk : kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the first use of OpenCV, so that reading, transforming and writing all run
    // under this setting.
    tqlu::qlm::runOpenCvLoopsInCallingThread();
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
