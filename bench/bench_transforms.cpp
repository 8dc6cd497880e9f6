// The transform host and its first transforms per frame, at 1280x720 and 1920x1080:
// the host with nothing enabled against a plain frame copy, PTZ against the bare
// region copy, rotation against cv::rotate and the quarter turn against
// cv::warpAffine doing the same fit in one step.
#include <lutransforms/transformer.h>

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::TransformSettings;

cv::Mat frameOf(const benchmark::State& state) {
    cv::Mat frame(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)), CV_8UC3);
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

void runHost(benchmark::State& state, TransformSettings settings) {
    const cv::Mat frame = frameOf(state);
    settings.debugFlags = 12;         // no debug overlay
    settings.autoSceneSwitch = false; // no face detection: bench_face_transforms has it
    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    tqlu::qlm::_FrameShareData share;
    transformer.onStartStreaming(settings, share);
    cv::Mat out;
    for (auto _ : state) {
        ++share.frameIndex;
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        transformer.onPostTransform();
        benchmark::DoNotOptimize(out.data);
    }
    transformer.onEndStreaming();
}

void BM_FrameCopy(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    cv::Mat out;
    for (auto _ : state) {
        frame.copyTo(out);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_HostNothingEnabled(benchmark::State& state) {
    runHost(state, TransformSettings{});
}

void BM_HostPTZ(benchmark::State& state) {
    TransformSettings settings;
    settings.zoomMultiple = 2;
    settings.controlHorizontal = 3;
    runHost(state, settings);
}

void BM_RegionCopy(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    const cv::Rect window(frame.cols / 4, frame.rows / 4, frame.cols / 2, frame.rows / 2);
    cv::Mat out;
    for (auto _ : state) {
        frame(window).copyTo(out);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_HostRotation(benchmark::State& state) {
    TransformSettings settings;
    settings.rotate = static_cast<int>(state.range(2));
    runHost(state, settings);
}

void BM_CvRotate180(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    cv::Mat out;
    for (auto _ : state) {
        cv::rotate(frame, out, cv::ROTATE_180);
        benchmark::DoNotOptimize(out.data);
    }
}

// The fitted quarter turn as one affine warp into a black frame of the same size.
void BM_WarpAffineQuarterTurn(benchmark::State& state) {
    const cv::Mat frame = frameOf(state);
    const double w = frame.cols, h = frame.rows;
    const double scale = h / w;
    const double fitted = h * h / w;
    // Destination x = left + scale * (h - 1 - y), destination y = scale * x.
    const double left = (w - fitted) / 2;
    const cv::Matx23d turn(0, -scale, left + scale * (h - 1), scale, 0, 0);
    cv::Mat out;
    for (auto _ : state) {
        cv::warpAffine(frame, out, turn, frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        benchmark::DoNotOptimize(out.data);
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

void rotations(benchmark::internal::Benchmark* bench) {
    for (int rotate : {1, 2, 5})
        bench->Args({1280, 720, rotate})->Args({1920, 1080, rotate});
    bench->ArgNames({"w", "h", "rotate"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FrameCopy)->Apply(sizes);
BENCHMARK(BM_HostNothingEnabled)->Apply(sizes);
BENCHMARK(BM_RegionCopy)->Apply(sizes);
BENCHMARK(BM_HostPTZ)->Apply(sizes);
BENCHMARK(BM_CvRotate180)->Apply(sizes);
BENCHMARK(BM_WarpAffineQuarterTurn)->Apply(sizes);
BENCHMARK(BM_HostRotation)->Apply(rotations);

} // namespace
