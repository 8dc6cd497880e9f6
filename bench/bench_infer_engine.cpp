// What the ONNX Runtime engine costs around the runtime's own run, on the stand-in
// model with a 640x352 input: the bare session run, the engine's run path on an
// already prepared input, and the engine's whole Process with the pre-processing.
#include "standin_models.h"
#include "tqalgo/tq_infer_engine.h"

#include <benchmark/benchmark.h>
#include <onnxruntime_cxx_api.h>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 352;

cv::Mat Frame(int width, int height) {
    cv::Mat frame(height, width, CV_8UC3);
    cv::randu(frame, 0, 256);
    return frame;
}

// The network input, as the engine's pre-processing would make it.
cv::Mat PreparedInput() {
    return cv::dnn::blobFromImage(Frame(kWidth, kHeight), 1.0, cv::Size(kWidth, kHeight), cv::Scalar(), false, false);
}

_InferenceParam EngineParam() {
    _InferenceParam param;
    param.inferenceType = kInferOnnxRuntime;
    param.modelParam.modelPath = lumora::standin::kConvIdentity.onnxPath;
    param.modelParam.isEncrypted = false;
    param.modelParam.isScale255 = false;
    param.ortThreads = 1;
    return param;
}

void LoadEngine(TQInferEngine& engine, benchmark::State& state) {
    if (!engine.Init(EngineParam(), lumora::standin::kConvIdentity.name))
        state.SkipWithError("The engine did not load the model.");
}

// The runtime alone, with the session settings the engine uses.
void BM_OrtSessionRun(benchmark::State& state) {
    // The library has set the runtime's telemetry opt-out as it was loaded; the
    // environment's own switch is this program's to turn off.
    Ort::Env env(ORT_LOGGING_LEVEL_ERROR, "bench");
    env.DisableTelemetryEvents();
    Ort::SessionOptions options;
    options.SetIntraOpNumThreads(1);
    options.SetGraphOptimizationLevel(ORT_ENABLE_ALL);
    Ort::Session session(env, lumora::standin::kConvIdentity.onnxPath, options);

    cv::Mat input = PreparedInput();
    const std::array<int64_t, 4> shape{1, 3, kHeight, kWidth};
    const auto memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    const Ort::Value tensor =
        Ort::Value::CreateTensor<float>(memory, input.ptr<float>(), input.total(), shape.data(), shape.size());
    const char* inputNames[] = {"input"};
    const char* outputNames[] = {"output", "mean"};
    for (auto _ : state) {
        auto outputs = session.Run(Ort::RunOptions{nullptr}, inputNames, &tensor, 1, outputNames, 2);
        benchmark::DoNotOptimize(outputs.front().GetTensorMutableData<float>());
    }
}
BENCHMARK(BM_OrtSessionRun)->Unit(benchmark::kMillisecond);

// The engine's run on an input that is ready already: tensor creation over the
// caller's matrix, the run, keeping the outputs and handing out their pointers.
void BM_EngineRunPrepared(benchmark::State& state) {
    TQInferEngine engine;
    LoadEngine(engine, state);
    const InferImageMap inputs{{"input", PreparedInput()}};
    for (auto _ : state) {
        if (!engine.ProcessMultiInputs(inputs))
            state.SkipWithError("The run failed.");
        benchmark::DoNotOptimize(engine.GetInferResults());
    }
}
BENCHMARK(BM_EngineRunPrepared)->Unit(benchmark::kMillisecond);

// The whole Process: pre-processing of a camera frame of the given size, then the run.
void BM_EngineProcess(benchmark::State& state) {
    TQInferEngine engine;
    LoadEngine(engine, state);
    const InferImage frame = Frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!engine.Process(frame))
            state.SkipWithError("The run failed.");
        benchmark::DoNotOptimize(engine.GetInferResults());
    }
}
BENCHMARK(BM_EngineProcess)
    ->Args({kWidth, kHeight})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

} // namespace
