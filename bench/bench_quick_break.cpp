// The be-right-back picture at 1280x720: the render of a break's first frame (copy,
// FreeType banner, blend) and the reuse on every later frame, beside the floor of
// one frame copy.
#include "quick_break/quick_break.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

namespace {

cv::Mat frame720() {
    cv::Mat frame(720, 1280, CV_8UC3);
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

void BM_FrameCopy720(benchmark::State& state) {
    const cv::Mat frame = frame720();
    cv::Mat out;
    for (auto _ : state) {
        frame.copyTo(out);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_QuickBreakRender(benchmark::State& state) {
    const cv::Mat frame = frame720();
    tqlu::qlm::QuickBreak brb;
    tqlu::qlm::TransformSettings settings;
    tqlu::qlm::_FrameShareData share;
    cv::Mat out;
    for (auto _ : state) {
        brb.onSwitchChanged(false);
        brb.onSwitchChanged(true);
        brb.process(frame, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_QuickBreakReuse(benchmark::State& state) {
    const cv::Mat frame = frame720();
    tqlu::qlm::QuickBreak brb;
    tqlu::qlm::TransformSettings settings;
    tqlu::qlm::_FrameShareData share;
    cv::Mat out;
    brb.process(frame, out, settings, share);
    for (auto _ : state) {
        brb.process(frame, out, settings, share);
        benchmark::DoNotOptimize(out.data);
    }
}

BENCHMARK(BM_FrameCopy720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickBreakRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickBreakReuse)->Unit(benchmark::kMillisecond);

} // namespace
