// Face landmark alignment per face crop on the stand-in network: the grey
// pre-processing onto the 128x128 input, the run and the points scaled back to the
// crop, on ONNX Runtime and on OpenCV DNN.
#include "standin_models.h"
#include "tqalgo/tq_face_align.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <vector>

namespace {

FAParam StandinParam(int32_t inferenceType) {
    FAParam param;
    param.inferParam.inferenceType = inferenceType;
    param.inferParam.modelParam.modelPath = lumora::standin::kTQFaceAlign.onnxPath;
    param.inferParam.modelParam.isEncrypted = false;
    param.inferParam.ortThreads = 1;
    return param;
}

void BM_FaceAlignProcess(benchmark::State& state) {
    TQFaceAlign aligner;
    if (!aligner.Init(StandinParam(static_cast<int32_t>(state.range(0))))) {
        state.SkipWithError("The aligner did not load the stand-in model.");
        return;
    }
    const int side = static_cast<int>(state.range(1));
    cv::Mat crop(side, side, CV_8UC3);
    cv::randu(crop, 0, 256);
    std::vector<cv::Point2f> points;
    if (!aligner.Process(crop, points)) {
        state.SkipWithError("FaceAlign::Process failed.");
        return;
    }
    for (auto _ : state) {
        aligner.Process(crop, points);
        benchmark::DoNotOptimize(points.data());
    }
}

} // namespace

// Inference type 2 is ONNX Runtime, 0 OpenCV DNN; a small and a large face crop.
BENCHMARK(BM_FaceAlignProcess)
    ->ArgNames({"engine", "side"})
    ->ArgsProduct({{kInferOnnxRuntime, kInferOpenCVDnn}, {160, 400}})
    ->Unit(benchmark::kMicrosecond);
