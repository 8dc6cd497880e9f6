/*
 * Chooses one of three paths by the input: a video file, a single picture or a folder of pictures.
 * Each path reads frames with OpenCV, hands them to one shared Composer and writes what comes
 * back. The Composer must be initialised before its first frame. A frame the module fails on is
 * counted and the run goes on, while an output that cannot be written ends it; both lead to
 * kExitFailed.
 */
#include "replace_run.h"

#include <tqalgo/algo_configs.h>
#include <tqalgo/tq_bkg_seg.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace lumora::bkg_replace {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Goes by the ending alone and does not open the file; "CLIP.MP4" counts as a video.
bool IsVideo(const fs::path& file) {
    static const std::set<std::string> kinds{".avi", ".mp4", ".mkv", ".mov", ".webm", ".m4v"};
    return kinds.count(Lower(file.extension().string())) > 0;
}

bool IsPicture(const fs::path& file) {
    static const std::set<std::string> kinds{".png", ".jpg", ".jpeg", ".bmp", ".ppm", ".pgm", ".tif", ".tiff", ".webp"};
    return kinds.count(Lower(file.extension().string())) > 0;
}

// Wraps the module with the settings of one run, so that the picture and video loops need not know
// whether segmentation is on. It keeps a reference to the options, which must outlive it.
class Composer {
public:
    Composer(const ReplaceOptions& options, const _LogParam& logParam) : m_options(options), m_module(logParam) {
        m_param.mode = options.mode;
        m_param.blurRatio = options.blurRatio;
        m_param.imagePath = options.picture.string();
        m_param.mainPersonOnly = options.mainPersonOnly;
    }

    bool Init(std::ostream& out, std::ostream& err) {
        // Without segmentation the module is not initialised at all, and no configuration is
        // looked for; Compose then has to take the ProcessWithNoSeg branch, which the same flag
        // ensures.
        if (m_options.noSeg)
            return true;
        // The engines find the model archives below the application folder.
        AlgoConfigs::m_appPath = m_options.app;
        fs::path config;
        if (m_options.config) {
            config = *m_options.config;
        } else {
            _AlgoParam algoParam;
            algoParam.appPath = m_options.app;
            algoParam.storePath = m_options.store;
            // Fills config with the path of the chosen file, which Init reads below.
            if (!TQBkgSeg::GetBestConfigByDeviceInfo(algoParam, config)) {
                err << "cannot prepare the configuration in " << m_options.store.string() << "\n";
                return false;
            }
        }
        out << "config: " << config.string() << "\n";
        if (!m_module.Init(config)) {
            err << "cannot initialise the background module from " << config.string() << "\n";
            return false;
        }
        return true;
    }

    // False when the module failed on the frame; dst is then the frame.
    bool Compose(const cv::Mat& frame, cv::Mat& dst) {
        return m_options.noSeg ? m_module.ProcessWithNoSeg(frame, m_param, dst) : m_module.Process(frame, m_param, dst);
    }

private:
    const ReplaceOptions& m_options;
    TQBkgSeg m_module;
    _ReplaceParam m_param;
};

int RunPictures(Composer& composer, const std::vector<fs::path>& pictures, const fs::path& output, bool intoFolder,
                std::ostream& out, std::ostream& err) {
    int failed = 0;
    for (const fs::path& picture : pictures) {
        // IMREAD_COLOR gives three channels in BGR order, also for grey pictures or ones with
        // transparency. A file that cannot be decoded gives an empty Mat, not an exception.
        const cv::Mat frame = cv::imread(picture.string(), cv::IMREAD_COLOR);
        if (frame.empty()) {
            err << "cannot read " << picture.string() << "\n";
            ++failed;
            continue;
        }
        cv::Mat composed;
        // A failed frame is still written below, as the unchanged picture. With three pictures and
        // one failure there are three outputs and kExitFailed.
        if (!composer.Compose(frame, composed))
            ++failed;
        // In a folder run "in/a.jpg" becomes "a.png" in the output folder. For a single picture
        // the output name is used as given, and its ending decides the format.
        const fs::path target = intoFolder ? output / picture.filename().replace_extension(".png") : output;
        if (!cv::imwrite(target.string(), composed)) {
            err << "cannot write " << target.string() << "\n";
            return kExitFailed;
        }
        out << picture.string() << " -> " << target.string() << "\n";
    }
    return failed == 0 ? kExitOk : kExitFailed;
}

int RunVideo(Composer& composer, const fs::path& input, const fs::path& output, std::ostream& out, std::ostream& err) {
    cv::VideoCapture capture(input.string());
    if (!capture.isOpened()) {
        err << "cannot open the video " << input.string() << "\n";
        return kExitFailed;
    }
    // Some files report no frame rate; the writer needs one above zero, so 25 stands in.
    const double fps = capture.get(cv::CAP_PROP_FPS) > 0 ? capture.get(cv::CAP_PROP_FPS) : 25.0;
    // The codec has to suit the container: mp4v for .mp4, Motion JPEG for any other ending.
    const bool mp4 = Lower(output.extension().string()) == ".mp4";
    const int codec = mp4 ? cv::VideoWriter::fourcc('m', 'p', '4', 'v') : cv::VideoWriter::fourcc('M', 'J', 'P', 'G');
    cv::VideoWriter writer;
    int frames = 0;
    int failed = 0;
    cv::Mat frame;
    while (capture.read(frame)) {
        cv::Mat composed;
        if (!composer.Compose(frame, composed))
            ++failed;
        // Opened on the first frame, because the writer needs the frame size. A video without
        // frames therefore creates no output.
        if (!writer.isOpened() && !writer.open(output.string(), codec, fps, frame.size())) {
            err << "cannot write the video " << output.string() << "\n";
            return kExitFailed;
        }
        writer.write(composed);
        ++frames;
    }
    out << input.string() << " -> " << output.string() << ": " << frames << " frames, " << failed << " failed\n";
    // Zero frames count as a failure too, since nothing was written.
    return frames > 0 && failed == 0 ? kExitOk : kExitFailed;
}

} // namespace

int replaceBackground(const ReplaceOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // The error_code overloads return false for a missing or unreachable path instead of throwing.
    const bool folder = fs::is_directory(options.input, error);
    if (!folder && !fs::exists(options.input, error)) {
        err << "no such input: " << options.input.string() << "\n";
        return kExitFailed;
    }
    Composer composer(options, logParam);
    if (!composer.Init(out, err))
        return kExitFailed;
    // A file without a video ending is treated as a picture, whatever its name, and imread decides
    // whether it can be read.
    if (!folder && IsVideo(options.input))
        return RunVideo(composer, options.input, options.output, out, err);
    if (!folder)
        return RunPictures(composer, {options.input}, options.output, false, out, err);

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(options.input, error))
        if (entry.is_regular_file() && IsPicture(entry.path()))
            pictures.push_back(entry.path());
    // A directory iterator has no set order. Sorting compares text, so "10.png" comes before
    // "2.png".
    std::sort(pictures.begin(), pictures.end());
    fs::create_directories(options.output, error);
    // The error is tested and not the return value, which is also false when the folder already
    // exists.
    if (error) {
        err << "cannot create " << options.output.string() << ": " << error.message() << "\n";
        return kExitFailed;
    }
    return RunPictures(composer, pictures, options.output, true, out, err);
}

} // namespace lumora::bkg_replace
