// Face segmentation per frame on the stand-in network through ONNX Runtime: the
// pre-processing onto the 178x218 input, the run, and the mask resized back to the
// frame, clamped and scaled.
#include "standin_models.h"
#include "tqalgo/tq_face_seg.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

namespace {

// Decryption is off because the path names a plain ONNX file.
FSParam StandinParam() {
    FSParam param;
    param.inferParam.inferenceType = kInferOnnxRuntime;
    param.inferParam.modelParam.modelPath = lumora::standin::kTQFaceSeg.onnxPath;
    param.inferParam.modelParam.isEncrypted = false;
    param.inferParam.ortThreads = 1;
    return param;
}

// cv::Mat takes rows first, so Args({1280, 720}) gives 720 rows of 1280 columns. The upper bound
// of randu is exclusive, so 256 lets a byte reach 255.
cv::Mat Frame(benchmark::State& state) {
    cv::Mat frame(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)), CV_8UC3);
    cv::randu(frame, 0, 256);
    return frame;
}

template <class Image> void RunSegmenter(benchmark::State& state, const Image& frame) {
    TQFaceSeg seg;
    if (!seg.Init(StandinParam())) {
        state.SkipWithError("The segmenter did not load the stand-in model.");
        return;
    }
    // One untimed run comes first: it ends the benchmark on failure and keeps first-run costs out
    // of the loop, which no longer checks the result.
    Image mask;
    if (!seg.Process(frame, mask)) {
        state.SkipWithError("FaceSeg::Process failed.");
        return;
    }
    for (auto _ : state) {
        seg.Process(frame, mask);
        benchmark::DoNotOptimize(mask);
    }
}

void BM_FaceSegProcessMat(benchmark::State& state) {
    RunSegmenter(state, Frame(state));
}

void BM_FaceSegProcessUMat(benchmark::State& state) {
    // The temporary Mat lives until this whole statement ends, so the pixels under the UMat stay
    // valid throughout the run.
    RunSegmenter(state, Frame(state).getUMat(cv::ACCESS_READ));
}

} // namespace

BENCHMARK(BM_FaceSegProcessMat)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FaceSegProcessUMat)->ArgNames({"width", "height"})->Args({1280, 720})->Unit(benchmark::kMicrosecond);
