/*
 * Forwards the calls of the public engine class to the BInferenceEngine behind m_engine, which
 * keeps that class out of the callers' way. The constructors create the engine, and Init then
 * readies it with a model. Results, false returns and exceptions pass through unchanged, since
 * nothing is checked or caught here.
 */
#include "tqalgo/tq_infer_engine.h"

#include "b_inference_engine.h"

TQInferEngine::TQInferEngine(const _LogParam& logParam) : m_engine(std::make_unique<BInferenceEngine>(logParam)) {}

TQInferEngine::TQInferEngine() : m_engine(std::make_unique<BInferenceEngine>()) {}

// Defaulted in this place because deleting the engine needs the complete BInferenceEngine type,
// which the include above provides.
TQInferEngine::~TQInferEngine() = default;

bool TQInferEngine::Init(const _InferenceParam& param, const std::string& modelName) {
    return m_engine->Init(param, modelName);
}

// The settings come back through param, which has the type that Init takes.
bool TQInferEngine::ReadInferConfig(const std::filesystem::path& configFile, const std::string& modelSection,
                                    _InferenceParam& param) {
    return m_engine->ReadInferConfig(configFile, modelSection, param);
}

bool TQInferEngine::WriteInferConfig(const std::filesystem::path& appDir, const std::filesystem::path& configFile,
                                     const std::string& modelSection, const _InferenceParam& param) {
    // A static call: the configuration is written without using m_engine, so it does not depend on
    // an earlier Init.
    return BInferenceEngine::WriteInferConfig(appDir, configFile, modelSection, param);
}

bool TQInferEngine::SetPreNames(const std::vector<std::string>& names) {
    return m_engine->SetPreNames(names);
}

bool TQInferEngine::SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) {
    return m_engine->SetDynamicInputShapes(shapes, names);
}

bool TQInferEngine::Process(const InferImage& image) {
    return m_engine->Process(image);
}

bool TQInferEngine::ProcessMultiInputs(const InferImageMap& inputs) {
    return m_engine->ProcessMultiInputs(inputs);
}

InferResultMap TQInferEngine::GetInferResults() {
    return m_engine->GetInferResults();
}

TensorShapeMap TQInferEngine::GetInputNameWithShapes() {
    return m_engine->GetInputNameWithShapes();
}

TensorShapeMap TQInferEngine::GetOutputNameWithShapes() {
    return m_engine->GetOutputNameWithShapes();
}

ScaleParam TQInferEngine::GetScaleParam() {
    return m_engine->GetScaleParam();
}

void TQInferEngine::Uninit() {
    m_engine->Uninit();
}
