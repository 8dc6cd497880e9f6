// The main program's frame road per frame, at 1280x720 and 1920x1080, each step
// timed in the same loop as the OpenCV primitives it stands on, so that a busy
// machine slows both alike: the counter "ratio" is ours over the primitives'.
// Steps: each camera format to BGR (against cvtColor on a packed buffer), BGR to
// I420 with the preview copy (against cvtColor and one memcpy), VideoProcess without
// transforms, bypassed, through a host transformer with nothing enabled and with the
// default settings (against the conversions, the copies the frame road makes and the
// default chain's own steps), and the pattern camera's pictures.
#include "support/processing_floor.h"

#include "lumora/pipeline/frame_conversion.h"
#include "lumora/pipeline/synthetic_frame_source.h"
#include "lumora/pipeline/transformer_pool.h"
#include "lumora/pipeline/video_process.h"

#include <lutransforms/opencv_threads.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Format = QVideoFrameFormat::PixelFormat;
using Clock = std::chrono::steady_clock;

QSize sizeOf(const benchmark::State& state) {
    return QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

template <class Ours, class Primitive> void paired(benchmark::State& state, Ours ours, Primitive primitive) {
    Clock::duration oursTime{}, primitiveTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        primitive();
        oursTime += middle - start;
        primitiveTime += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto micros = [iterations](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / iterations;
    };
    state.counters["ours_us"] = micros(oursTime);
    state.counters["opencv_us"] = micros(primitiveTime);
    state.counters["ratio"] = micros(oursTime) / micros(primitiveTime);
}

// A packed buffer of the camera format for the bare conversion, and its code.
std::pair<cv::Mat, int> packedOf(Format format, int w, int h) {
    switch (format) {
    case QVideoFrameFormat::Format_BGRA8888:
        return {cv::Mat(h, w, CV_8UC4), cv::COLOR_BGRA2BGR};
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return {cv::Mat(h, w, CV_8UC4), cv::COLOR_RGBA2BGR};
    case QVideoFrameFormat::Format_UYVY:
        return {cv::Mat(h, w, CV_8UC2), cv::COLOR_YUV2BGR_UYVY};
    case QVideoFrameFormat::Format_YUYV:
        return {cv::Mat(h, w, CV_8UC2), cv::COLOR_YUV2BGR_YUY2};
    case QVideoFrameFormat::Format_YUV420P:
        return {cv::Mat(h * 3 / 2, w, CV_8UC1), cv::COLOR_YUV2BGR_I420};
    default:
        return {cv::Mat(h * 3 / 2, w, CV_8UC1), cv::COLOR_YUV2BGR_NV12};
    }
}

void BM_FrameToBgr(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const auto format = static_cast<Format>(state.range(2));
    const QVideoFrame frame = SyntheticFrameSource(size, format).frame(1);
    auto [packed, code] = packedOf(format, size.width(), size.height());
    cv::randu(packed, cv::Scalar::all(0), cv::Scalar::all(255));
    cv::Mat ours, theirs;
    paired(
        state, [&] { CVMatFromQVideoFrame(frame, ours); }, [&] { cv::cvtColor(packed, theirs, code); });
}

void BM_BgrToI420WithPreview(benchmark::State& state) {
    const cv::Mat bgr = SyntheticFrameSource(sizeOf(state)).pattern(1);
    std::vector<uchar> copy(bgr.total() * 3 / 2);
    paired(
        state,
        [&] {
            cv::Mat i420(bgr.rows * 3 / 2, bgr.cols, CV_8UC1);
            cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
            QVideoFrame preview = videoFrameFromI420(i420);
            benchmark::DoNotOptimize(preview.isValid());
        },
        [&] {
            cv::Mat i420(bgr.rows * 3 / 2, bgr.cols, CV_8UC1);
            cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
            std::memcpy(copy.data(), i420.data, copy.size());
            benchmark::DoNotOptimize(copy.data());
        });
}

// NV12 camera frames of the output size, one processed per call; pacing is off.
enum class Host { Bypass, Idle, Default };

// Beside the primitives of each kind (support/processing_floor.h).
void runVideoProcess(benchmark::State& state, Host host) {
    const QSize size = sizeOf(state);
    const QVideoFrame frame = SyntheticFrameSource(size, QVideoFrameFormat::Format_NV12).frame(1);
    tqlu::qlm::TransformSettings settings;
    settings.debugFlags = 0;
    // Idle: nothing enabled. The default settings switch the lighting correction on,
    // and the face detection with it.
    if (host == Host::Idle)
        settings.autoSceneSwitch = false;
    tqlu::qlm::_FrameShareData share;
    CameraConfig config;
    config.size = size;
    config.transformsNeeded = host != Host::Bypass;
    config.targetFps = 1'000'000;
    AutoCameraGate gate;
    TransformerPool pool;
    VideoProcess process;
    process.setInputs(&settings, &share, &config, &gate);
    process.setPool(&pool);
    int64_t emitted = 0;
    QObject::connect(&process, &VideoProcess::imageMatReady, [&emitted](const FrameData&) { ++emitted; });
    process.start();

    lumora::bench::ProcessingFloor floor(size.width(), size.height(),
                                         host == Host::Bypass ? lumora::bench::ProcessingFloor::Bypass
                                         : host == Host::Idle ? lumora::bench::ProcessingFloor::Host
                                                              : lumora::bench::ProcessingFloor::DefaultChain);
    paired(
        state,
        [&] {
            process.frameReady(frame);
            QCoreApplication::processEvents();
        },
        [&] { floor.run(); });
    process.release();
    if (emitted != state.iterations())
        state.SkipWithError("frames were lost");
}

void BM_VideoProcessBypass(benchmark::State& state) {
    runVideoProcess(state, Host::Bypass);
}

void BM_VideoProcessHostIdle(benchmark::State& state) {
    runVideoProcess(state, Host::Idle);
}

void BM_VideoProcessHostDefault(benchmark::State& state) {
    runVideoProcess(state, Host::Default);
}

// The pattern camera's pictures (0: the plain waves, 1: the checkered picture it shows,
// 2: its whole frame, that picture as NV12), beside one BGR to I420 conversion of the
// same size for scale.
void BM_PatternCamera(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const SyntheticFrameSource source(size);
    const cv::Mat bgr = source.pattern(1);
    cv::Mat i420, picture, scratch;
    int index = 0;
    switch (state.range(2)) {
    case 0:
        paired(
            state, [&] { benchmark::DoNotOptimize(source.pattern(index++).data); },
            [&] { cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420); });
        break;
    case 1:
        paired(
            state, [&] { benchmark::DoNotOptimize(source.checkeredPattern(index++).data); },
            [&] { cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420); });
        break;
    default:
        paired(
            state,
            [&] {
                // As the camera makes it: the picture and the scratch reused.
                source.checkeredPattern(index++, picture);
                const QVideoFrame frame =
                    SyntheticFrameSource::toVideoFrame(picture, QVideoFrameFormat::Format_NV12, scratch);
                benchmark::DoNotOptimize(frame.isValid());
            },
            [&] { cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420); });
        break;
    }
}

void formats(benchmark::internal::Benchmark* bench) {
    for (auto format : SyntheticFrameSource::cameraFormats())
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            bench->Args({w, h, static_cast<int64_t>(format)});
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1280, 720})->Args({1920, 1080});
}

BENCHMARK(BM_FrameToBgr)->Apply(formats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BgrToI420WithPreview)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoProcessBypass)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoProcessHostIdle)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoProcessHostDefault)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternCamera)
    ->ArgNames({"w", "h", "picture"})
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            for (int picture : {0, 1, 2})
                bench->Args({w, h, picture});
    })
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // OpenCV's loops as the program runs them.
    tqlu::qlm::runOpenCvLoopsInCallingThread();
    QCoreApplication app(argc, argv);
    registerPipelineMetaTypes();
    if (tqlu::qlm::reportOpenCvThreadsWhenAsked()) {
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
