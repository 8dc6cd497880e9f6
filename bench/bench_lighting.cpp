// Lighting correction per frame at 1280x720: the tone-table application on the CPU
// and with OpenCL (PoCL's CPU device here), and the whole correction in its BGR and
// Lab modes, beside the OpenCV floors of the same work: cv::LUT with one table, and
// the grey conversion, 5x5 blur and table of one frame.
#include "auto_scene/auto_scene.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>

namespace {

using tqlu::qlm::AutoScene;

cv::Mat frame720() {
    cv::Mat frame(720, 1280, CV_8UC3);
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

bool openCL() {
    static const bool available = [] {
        ::setenv("OPENCV_OPENCL_DEVICE", ":CPU:", 1);
        return cv::ocl::haveOpenCL();
    }();
    cv::ocl::setUseOpenCL(available);
    return available;
}

// A scene with its tables built and a blur plane of the frame.
void prepare(AutoScene& scene, const cv::Mat& frame, bool withOpenCL) {
    openCL();
    scene.useOpenCL = withOpenCL;
    scene.Start();
    cv::Mat gray;
    cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
    cv::GaussianBlur(gray, scene.blur, cv::Size(5, 5), 0, 0);
    scene.blur.copyTo(scene.blurGpu);
}

void BM_CvLut(benchmark::State& state) {
    const cv::Mat frame = frame720();
    cv::Mat table(1, 256, CV_8U), out;
    cv::randu(table, 0, 255);
    for (auto _ : state) {
        cv::LUT(frame, table, out);
        benchmark::DoNotOptimize(out.data);
    }
}

// range(0): 0 one level, 1 a cross-fade between two levels.
void BM_ToneTableCpu(benchmark::State& state) {
    const cv::Mat frame = frame720();
    AutoScene scene;
    prepare(scene, frame, false);
    const int next = state.range(0) ? 3 : 0;
    cv::Mat picture;
    for (auto _ : state) {
        frame.copyTo(picture);
        scene.LACE_LUT(picture, 0.4f, 0.6f, 0, next);
        benchmark::DoNotOptimize(picture.data);
    }
}

void BM_ToneTableOpenCL(benchmark::State& state) {
    if (!openCL()) {
        state.SkipWithError("no OpenCL device");
        return;
    }
    const cv::Mat frame = frame720();
    AutoScene scene;
    prepare(scene, frame, true);
    const int next = state.range(0) ? 3 : 0;
    const cv::UMat source = frame.getUMat(cv::ACCESS_READ);
    cv::UMat warmUp = source; // the first blend compiles OpenCV's own kernel
    scene.LACE_LUT(warmUp, 0.4f, 0.6f, 0, next);
    for (auto _ : state) {
        cv::UMat picture = source;
        scene.LACE_LUT(picture, 0.4f, 0.6f, 0, next);
        benchmark::DoNotOptimize(picture.handle(cv::ACCESS_READ));
    }
}

void BM_GrayBlurLutFloor(benchmark::State& state) {
    const cv::Mat frame = frame720();
    cv::Mat table(1, 256, CV_8U), gray, blurred, out;
    cv::randu(table, 0, 255);
    for (auto _ : state) {
        cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
        cv::GaussianBlur(gray, blurred, cv::Size(5, 5), 0, 0);
        cv::LUT(frame, table, out);
        benchmark::DoNotOptimize(out.data);
    }
}

// range(0): 0 the BGR mode, 1 the Lab (skin-tone) mode; a low-light fade runs in both.
void BM_LightingCorrection(benchmark::State& state) {
    const cv::Mat frame = frame720();
    openCL();
    AutoScene scene;
    scene.startWorker.setSpawner([](std::function<void()> body) { body(); });
    tqlu::qlm::TransformSettings settings;
    settings.autoSceneColorCorrection = state.range(0) == 1;
    tqlu::qlm::_FrameShareData share;
    cv::Mat picture, out;
    scene.process(frame, out, settings, share);
    scene.faceSegReady = true; // no face is in view, so the segmenter is never asked
    scene.lowlightLevelNext = 5;
    for (auto _ : state) {
        frame.copyTo(picture);
        scene.process(picture, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

BENCHMARK(BM_CvLut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneTableCpu)->Arg(0)->Arg(1)->ArgName("fade")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneTableOpenCL)->Arg(0)->Arg(1)->ArgName("fade")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrayBlurLutFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightingCorrection)->Arg(0)->Arg(1)->ArgName("lab")->Unit(benchmark::kMillisecond);

} // namespace
