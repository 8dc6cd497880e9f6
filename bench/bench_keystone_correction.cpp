// The keystone correction per frame at 1280x720: the transform with a published
// document (springs and warp) beside the floor of one cv::warpPerspective.
#include "keystone/keystone_transform.h"
#include "support/beside_floor.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

cv::Mat frame720() {
    cv::Mat frame(720, 1280, CV_8UC3);
    cv::randu(frame, cv::Scalar::all(0), cv::Scalar::all(255));
    return frame;
}

const std::vector<cv::Point2f> kDocument = {{1150, 80}, {160, 60}, {100, 660}, {1200, 640}};

void BM_WarpPerspectiveFloor(benchmark::State& state) {
    const cv::Mat frame = frame720();
    const std::vector<cv::Point2f> full = {{1280, 0}, {0, 0}, {0, 720}, {1280, 720}};
    const cv::Mat warp = cv::getPerspectiveTransform(kDocument, full);
    cv::Mat out;
    for (auto _ : state) {
        cv::warpPerspective(frame, out, warp, frame.size());
        benchmark::DoNotOptimize(out.data);
    }
}

// Beside one warpPerspective of the frame (support/beside_floor.h).
void BM_KeystoneCorrection(benchmark::State& state) {
    const cv::Mat frame = frame720();
    tqlu::qlm::KeystoneTransform correction;
    tqlu::qlm::TransformSettings settings;
    tqlu::qlm::_FrameShareData share;
    correction.onBeginStreaming(settings, share);
    share.keystoneCorners = kDocument;
    const std::vector<cv::Point2f> full = {{1280, 0}, {0, 0}, {0, 720}, {1280, 720}};
    const cv::Mat warp = cv::getPerspectiveTransform(kDocument, full);
    cv::Mat out, floorOut;
    lumora::bench::besideFloor(
        state,
        [&] {
            correction.process(frame, out, settings, share);
            benchmark::DoNotOptimize(out.data);
        },
        [&] {
            cv::warpPerspective(frame, floorOut, warp, frame.size());
            benchmark::DoNotOptimize(floorOut.data);
        });
}

BENCHMARK(BM_WarpPerspectiveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystoneCorrection)->Unit(benchmark::kMillisecond);

} // namespace
