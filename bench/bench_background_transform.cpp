// The background transform through the transform host at 1280x720, segmenting with
// the stand-in person segmenter, in blur, grey and picture mode, each beside the
// OpenCV steps of its frames timed in the same loop (counters floor_ms and ratio);
// beside them the two 11x11 box filters (blur ratio 0.5) over the whole frame. Last, the whole chain a user
// most often runs: auto framing, background blur and lighting correction together.
#include "support/beside_floor.h"
#include "support/standin_app.h"

#include <lutransforms/transformer.h>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using lumora::bench::standinApp;
using tqlu::qlm::TransformSettings;

// A bright person on a dark check, so the segmenter finds someone to keep.
cv::Mat personFrame() {
    cv::Mat frame(720, 1280, CV_8UC3);
    for (int y = 0; y < frame.rows; y += 16)
        for (int x = 0; x < frame.cols; x += 16)
            frame(cv::Rect(x, y, 16, 16)).setTo(cv::Scalar::all(((x + y) / 16) % 2 ? 60 : 0));
    frame(cv::Rect(480, 160, 320, 560)).setTo(cv::Scalar::all(255));
    return frame;
}

// The measured frames of one stream, pushed as the main program pushes them.
void measureFrames(benchmark::State& state, tqlu::qlm::Transformer& transformer, TransformSettings& settings,
                   tqlu::qlm::_FrameShareData& share, const cv::Mat& frame, cv::Mat& out) {
    for (auto _ : state) {
        ++share.frameIndex;
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_HostBackground(benchmark::State& state) {
    lumora::bench::StandinApp& app = standinApp();
    TransformSettings settings = app.settings;
    settings.debugFlags = 12; // no debug overlay
    settings.bgReplaceSwitch = true;
    settings.bgReplaceType = static_cast<int>(state.range(0));
    settings.bgReplaceImage = fs::path(app.picture).wstring();
    settings.bgReplaceWaitStart = true;
    // The background stage alone: the lighting correction (on by default, and the face
    // detection with it) is timed with it in BM_HostFramingBlurLighting.
    settings.autoSceneSwitch = false;
    const cv::Mat frame = personFrame();
    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    tqlu::qlm::_FrameShareData share;
    transformer.onStartStreaming(settings, share);
    cv::Mat out;
    // The first frame waits for the module, so every measured frame is segmented.
    transformer.onPreTransform(settings, share);
    transformer.transform(frame, out, settings, share);

    // The floor, timed in the same loop: the grey picture; on one frame in three the
    // optical flow at 0.7 of the size, the flow back to full size and the previous mask
    // carried along it, on the others the network's mask scaled up; the background of
    // the mode (blur: down to 240x136, two box filters, up again; grey: to grey and
    // back; picture: the stored picture); the blend of frame and background by the mask.
    const int mode = static_cast<int>(state.range(0));
    const cv::Ptr<cv::DISOpticalFlow> flowMaker = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_ULTRAFAST);
    const cv::Size reduced(static_cast<int>(0.7f * frame.cols), static_cast<int>(0.7f * frame.rows));
    cv::Mat previousGray, mask(frame.size(), CV_32FC1, cv::Scalar(0.5f)), map(frame.size(), CV_32FC2);
    for (int y = 0; y < map.rows; ++y)
        for (int x = 0; x < map.cols; ++x)
            map.at<cv::Vec2f>(y, x) = cv::Vec2f(static_cast<float>(x), static_cast<float>(y));
    cv::cvtColor(frame, previousGray, cv::COLOR_BGR2GRAY);
    cv::resize(previousGray, previousGray, reduced, 0, 0, cv::INTER_NEAREST);
    cv::Mat picture = cv::imread(app.picture, cv::IMREAD_COLOR);
    cv::resize(picture, picture, frame.size());
    const cv::Mat inverse = 1.0f - mask;
    cv::Mat gray, small, smallFlow, flow, carried, background, blurred, blended;
    // One frame in three carries the mask along the flow; the others take the
    // network's mask, scaled up to the frame.
    const cv::Mat networkMask(144, 256, CV_32FC1, cv::Scalar(0.5f));
    int64_t floorFrame = 0;
    const auto floorStep = [&] {
        cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
        if (floorFrame++ % 3 == 0) {
            cv::resize(gray, small, reduced, 0, 0, cv::INTER_NEAREST);
            flowMaker->calc(previousGray, small, smallFlow);
            cv::resize(smallFlow, flow, frame.size(), 0, 0, cv::INTER_LINEAR);
            cv::subtract(map, flow, flow); // where each pixel samples the previous mask
            cv::remap(mask, carried, flow, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        } else {
            cv::resize(networkMask, carried, frame.size(), 0, 0, cv::INTER_LINEAR);
        }
        if (mode == 1) {
            cv::resize(frame, small, cv::Size(240, 136), 0, 0, cv::INTER_LINEAR);
            cv::boxFilter(small, small, -1, cv::Size(11, 11), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
            cv::boxFilter(small, small, -1, cv::Size(11, 11), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
            cv::resize(small, blurred, frame.size(), 0, 0, cv::INTER_LINEAR);
            background = blurred;
        } else if (mode == 2) {
            cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
            cv::cvtColor(gray, blurred, cv::COLOR_GRAY2BGR);
            background = blurred;
        } else {
            background = picture;
        }
        cv::blendLinear(frame, background, carried, inverse, blended);
        benchmark::DoNotOptimize(blended.data);
    };
    lumora::bench::besideFloor(
        state,
        [&] {
            ++share.frameIndex;
            transformer.onPreTransform(settings, share);
            transformer.transform(frame, out, settings, share);
            transformer.onPostTransform();
            benchmark::DoNotOptimize(out.data);
        },
        floorStep);
    transformer.onEndStreaming();
}

void BM_CvBoxFilterTwice(benchmark::State& state) {
    const cv::Mat frame = personFrame();
    const int k = static_cast<int>(state.range(0));
    cv::Mat once, out;
    for (auto _ : state) {
        cv::boxFilter(frame, once, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        cv::boxFilter(once, out, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
        benchmark::DoNotOptimize(out.data);
    }
}

// Framing, background blur and lighting correction on one stream. The face and
// segmentation models start on workers, so frames are pushed until the first
// detection has run before the measured ones.
void BM_HostFramingBlurLighting(benchmark::State& state) {
    lumora::bench::StandinApp& app = standinApp();
    TransformSettings settings = app.settings;
    settings.debugFlags = 12; // no debug overlay
    settings.autoFrameStatus = 1;
    settings.autoFrameSwitch = true;
    settings.autoSceneSwitch = true;
    settings.bgReplaceSwitch = true;
    settings.bgReplaceType = 1;
    settings.bgReplaceWaitStart = true;
    // A dark room and a dim person with one small bright square, which the stand-in
    // detectors take for a face (every bright cell of their grid is one).
    cv::Mat frame(720, 1280, CV_8UC3, cv::Scalar::all(20));
    frame(cv::Rect(480, 300, 320, 420)).setTo(cv::Scalar::all(70));
    frame(cv::Rect(620, 200, 40, 40)).setTo(cv::Scalar::all(255));
    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    tqlu::qlm::_FrameShareData share;
    share.frameWidth = frame.cols;
    share.frameHeight = frame.rows;
    transformer.onStartStreaming(settings, share);
    cv::Mat out;
    for (int attempt = 0; attempt < 500 && !share.facesUpdated; ++attempt) {
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!share.facesUpdated)
        state.SkipWithError("no face detection ran");
    measureFrames(state, transformer, settings, share, frame, out);
    state.counters["faces"] = static_cast<double>(share.faces.size());
    state.counters["framed"] = static_cast<double>(share.framedFaces.size());
    transformer.onEndStreaming();
}

BENCHMARK(BM_HostBackground)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvBoxFilterTwice)->ArgName("kernel")->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFramingBlurLighting)->Unit(benchmark::kMillisecond);

} // namespace
