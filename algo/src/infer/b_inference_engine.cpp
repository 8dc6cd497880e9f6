#include "b_inference_engine.h"

#include "algo_log.h"
#include "configs.h"
#include "guarded_call.h"
#include "infer_engine_factory.h"
#include "path_text.h"
#include "tqalgo/algo_configs.h"

namespace {

constexpr const char* kNotReady = "The inference engine is not initialized.";

} // namespace

BInferenceEngine::BInferenceEngine() = default;

BInferenceEngine::BInferenceEngine(const _LogParam& logParam) {
    InitLogFromParam(logParam);
    ALGO_LOGI << "BInferenceEngine plog init success.";
}

void BInferenceEngine::MakeEngine(int32_t inferenceType, std::shared_ptr<IInferEngine>& engine) {
    engine.reset();
    switch (inferenceType) {
    case kInferOpenCVDnn:
        ALGO_LOGI << "Inference engine is OpenCV DNN.";
        break;
    case kInferOnnxRuntime:
        ALGO_LOGI << "Inference engine is OnnxRuntime.";
        break;
    case kInferOpenVino:
        ALGO_LOGE << "Inference type is not supported: " << inferenceType;
        ALGO_LOGE << "OpenVino is not available in this build.";
        return;
    default:
        ALGO_LOGE << "Inference type is not supported: " << inferenceType;
        return;
    }
    engine = CreateInferEngine(inferenceType);
    if (!engine) {
        ALGO_LOGE << "No back end is built in for inference type: " << inferenceType << ".";
    }
}

bool BInferenceEngine::Init(const _InferenceParam& param, const std::string& modelName) {
    m_ready = false;
    MakeEngine(param.inferenceType, m_engine);
    if (!m_engine) {
        ALGO_LOGE << "BInferenceEngine MakeEngine failed";
        return false;
    }
    ALGO_LOGI << "BInferenceEngine MakeEngine success.";
    m_engine->SetModelName(modelName);
    if (!m_engine->Init(param)) {
        ALGO_LOGE << "BInferenceEngine Init failed.";
        return false;
    }
    ALGO_LOGI << "BInferenceEngine Init success.";
    m_ready = true;
    return true;
}

bool BInferenceEngine::ReadInferConfig(const std::filesystem::path& configFile, const std::string& modelSection,
                                       _InferenceParam& param) {
    if (!std::filesystem::exists(configFile)) {
        ALGO_LOGE << "ConfigFile not exist: " << (configFile.empty() ? std::string("(null)") : PathToUtf8(configFile));
        return false;
    }
    bool read = false;
    const auto error = GuardedCall([&] { read = Configs(configFile, modelSection).ReadInferParam(param); });
    if (error) {
        ALGO_LOGE << "ReadInferParam failed: " << *error;
        return false;
    }
    if (!read) {
        ALGO_LOGE << "ReadInferParam failed.";
        return false;
    }
    return true;
}

bool BInferenceEngine::WriteInferConfig(const std::filesystem::path& appDir, const std::filesystem::path& configFile,
                                        const std::string& modelSection, const _InferenceParam& param) {
    Configs configs(configFile, modelSection);
    bool written = false;
    auto error = GuardedCall([&] {
        std::string version;
        AlgoConfigs::GetSDKVersion(appDir, version);
        written = configs.WriteVersion(version.c_str());
    });
    if (error || !written) {
        ALGO_LOGE << "WriteVersion failed" << (error ? ": " + *error : std::string("."));
        return false;
    }
    error = GuardedCall([&] { written = configs.WriteInferParam(param); });
    if (error || !written) {
        ALGO_LOGE << "WriteInferParam failed" << (error ? ": " + *error : std::string("."));
        return false;
    }
    return true;
}

void BInferenceEngine::Uninit() {}

IInferEngine* BInferenceEngine::ReadyEngine() const {
    return m_ready ? m_engine.get() : nullptr;
}

bool BInferenceEngine::Process(const InferImage& image) {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return false;
    }
    return engine->Process(image);
}

bool BInferenceEngine::ProcessMultiInputs(const InferImageMap& inputs) {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return false;
    }
    return engine->ProcessMultiInputs(inputs);
}

bool BInferenceEngine::SetPreNames(const std::vector<std::string>& names) {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return false;
    }
    return engine->SetPreNames(names);
}

bool BInferenceEngine::SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return false;
    }
    return engine->SetDynamicInputShapes(shapes, names);
}

InferResultMap BInferenceEngine::GetInferResults() {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return {};
    }
    return engine->GetInferResults();
}

TensorShapeMap BInferenceEngine::GetInputNameWithShapes() {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return {};
    }
    return engine->GetInputNameWithShapes();
}

TensorShapeMap BInferenceEngine::GetOutputNameWithShapes() {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return {};
    }
    return engine->GetOutputNameWithShapes();
}

ScaleParam BInferenceEngine::GetScaleParam() {
    IInferEngine* engine = ReadyEngine();
    if (!engine) {
        ALGO_LOGE << kNotReady;
        return {};
    }
    return engine->GetScaleParam();
}
