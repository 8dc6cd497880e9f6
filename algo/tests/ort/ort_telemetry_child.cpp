// Started by the telemetry test in an environment of its own: makes the ONNX Runtime
// engine, loads a stand-in model and runs one frame, as any process of ours would.
// Prints the value of ORT_DISABLE_TELEMETRY it ends with ("(unset)" when there is
// none); exits 0 once the run has given results.
#include "infer/ort/infer_engine_ort.h"
#include "standin_models.h"

#include <opencv2/core.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main() {
    try {
        const auto& model = lumora::standin::kConvIdentity;
        _InferenceParam param;
        param.inferenceType = kInferOnnxRuntime;
        param.modelParam.modelPath = model.onnxPath;
        param.modelParam.isEncrypted = false;
        param.modelParam.isScale255 = false;
        InferEngineOrt engine;
        engine.SetModelName(model.name);
        if (!engine.Init(param)) {
            std::fputs("the engine did not load the stand-in model\n", stderr);
            return 1;
        }
        const cv::Mat frame(352, 640, CV_8UC3, cv::Scalar(10, 80, 200));
        if (!engine.Process(frame) || engine.GetInferResults().empty()) {
            std::fputs("the stand-in model did not run\n", stderr);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const char* value = std::getenv("ORT_DISABLE_TELEMETRY");
    std::printf("%s", value ? value : "(unset)");
    return 0;
}
