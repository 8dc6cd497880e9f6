// The main program's frame road per frame, at 1280x720 and 1920x1080: each camera
// format to BGR against the bare OpenCV conversion of a packed buffer, BGR to I420
// with the preview copy against cvtColor plus one memcpy, and VideoProcess without
// transforms (bypassed, and through a host transformer with nothing enabled)
// against the primitives it is made of.
#include "frame_conversion.h"
#include "test_frame_source.h"
#include "transformer_pool.h"
#include "video_process.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <cstring>

namespace {

using Format = QVideoFrameFormat::PixelFormat;

QSize sizeOf(const benchmark::State& state) {
    return QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

Format formatOf(const benchmark::State& state) {
    return static_cast<Format>(state.range(2));
}

void BM_FrameToBgr(benchmark::State& state) {
    const QVideoFrame frame = TestFrameSource(sizeOf(state), formatOf(state)).frame(1);
    cv::Mat bgr;
    for (auto _ : state) {
        CVMatFromQVideoFrame(frame, bgr);
        benchmark::DoNotOptimize(bgr.data);
    }
}

// The OpenCV call on a packed buffer of the same format and size.
void BM_CvToBgr(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const int w = size.width();
    const int h = size.height();
    cv::Mat packed;
    int code = 0;
    switch (formatOf(state)) {
    case QVideoFrameFormat::Format_BGRA8888:
        packed.create(h, w, CV_8UC4), code = cv::COLOR_BGRA2BGR;
        break;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        packed.create(h, w, CV_8UC4), code = cv::COLOR_RGBA2BGR;
        break;
    case QVideoFrameFormat::Format_UYVY:
        packed.create(h, w, CV_8UC2), code = cv::COLOR_YUV2BGR_UYVY;
        break;
    case QVideoFrameFormat::Format_YUYV:
        packed.create(h, w, CV_8UC2), code = cv::COLOR_YUV2BGR_YUY2;
        break;
    case QVideoFrameFormat::Format_YUV420P:
        packed.create(h * 3 / 2, w, CV_8UC1), code = cv::COLOR_YUV2BGR_I420;
        break;
    default:
        packed.create(h * 3 / 2, w, CV_8UC1), code = cv::COLOR_YUV2BGR_NV12;
        break;
    }
    cv::randu(packed, cv::Scalar::all(0), cv::Scalar::all(255));
    cv::Mat bgr;
    for (auto _ : state) {
        cv::cvtColor(packed, bgr, code);
        benchmark::DoNotOptimize(bgr.data);
    }
}

void BM_BgrToI420WithPreview(benchmark::State& state) {
    const cv::Mat bgr = TestFrameSource(sizeOf(state)).pattern(1);
    for (auto _ : state) {
        cv::Mat i420(bgr.rows * 3 / 2, bgr.cols, CV_8UC1);
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        QVideoFrame preview = videoFrameFromI420(i420);
        benchmark::DoNotOptimize(preview.isValid());
    }
}

void BM_CvBgrToI420PlusCopy(benchmark::State& state) {
    const cv::Mat bgr = TestFrameSource(sizeOf(state)).pattern(1);
    std::vector<uchar> copy(bgr.total() * 3 / 2);
    for (auto _ : state) {
        cv::Mat i420(bgr.rows * 3 / 2, bgr.cols, CV_8UC1);
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        std::memcpy(copy.data(), i420.data, copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

// NV12 camera frames of the output size, processed one by one; pacing is off.
void runVideoProcess(benchmark::State& state, bool transforms) {
    const QSize size = sizeOf(state);
    const QVideoFrame frame = TestFrameSource(size, QVideoFrameFormat::Format_NV12).frame(1);
    tqlu::qlm::TransformSettings settings;
    settings.debugFlags = 0;
    tqlu::qlm::_FrameShareData share;
    CameraConfig config;
    config.size = size;
    config.transformsNeeded = transforms;
    config.targetFps = 1'000'000;
    AutoCameraGate gate;
    TransformerPool pool;
    VideoProcess process;
    process.setInputs(&settings, &share, &config, &gate);
    process.setPool(&pool);
    int64_t emitted = 0;
    QObject::connect(&process, &VideoProcess::imageMatReady, [&emitted](const FrameData&) { ++emitted; });
    process.start();
    for (auto _ : state) {
        process.frameReady(frame);
        QCoreApplication::processEvents();
    }
    process.release();
    if (emitted != state.iterations())
        state.SkipWithError("frames were lost");
}

void BM_VideoProcessBypass(benchmark::State& state) {
    runVideoProcess(state, false);
}

void BM_VideoProcessHostIdle(benchmark::State& state) {
    runVideoProcess(state, true);
}

// What VideoProcess is made of: NV12 to BGR, the host's two copies (for the idle host),
// BGR to I420 and the preview copy.
void runPrimitives(benchmark::State& state, bool hostCopy) {
    const QSize size = sizeOf(state);
    cv::Mat nv12(size.height() * 3 / 2, size.width(), CV_8UC1);
    cv::randu(nv12, cv::Scalar::all(0), cv::Scalar::all(255));
    std::vector<uchar> preview(nv12.total());
    cv::Mat bgr, working, copied;
    for (auto _ : state) {
        cv::cvtColor(nv12, bgr, cv::COLOR_YUV2BGR_NV12);
        if (hostCopy) {
            // The host copies the frame into its working picture and that into its output.
            bgr.copyTo(working);
            working.copyTo(copied);
        }
        cv::Mat i420(nv12.rows, nv12.cols, CV_8UC1);
        cv::cvtColor(hostCopy ? copied : bgr, i420, cv::COLOR_BGR2YUV_I420);
        std::memcpy(preview.data(), i420.data, preview.size());
        benchmark::DoNotOptimize(preview.data());
    }
}

void BM_PrimitivesBypass(benchmark::State& state) {
    runPrimitives(state, false);
}

void BM_PrimitivesHostIdle(benchmark::State& state) {
    runPrimitives(state, true);
}

void formats(benchmark::internal::Benchmark* bench) {
    for (auto format : TestFrameSource::cameraFormats())
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            bench->Args({w, h, static_cast<int64_t>(format)});
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1280, 720})->Args({1920, 1080});
}

BENCHMARK(BM_FrameToBgr)->Apply(formats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CvToBgr)->Apply(formats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BgrToI420WithPreview)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CvBgrToI420PlusCopy)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoProcessBypass)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrimitivesBypass)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoProcessHostIdle)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrimitivesHostIdle)->Apply(sizes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerPipelineMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
