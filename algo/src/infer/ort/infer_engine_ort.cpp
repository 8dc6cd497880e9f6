/*
 * Drives an ONNX Runtime session from start-up to results. Init chooses OpenCL, loads the model
 * and stores the pre-processing settings, in that order. Process and ProcessMultiInputs need
 * m_loaded, prepare their images through m_blob and keep the run's outputs in m_outputValues.
 * GetInferResults then hands out pointers into those outputs.
 */
#include "infer_engine_ort.h"

#include "infer/algo_log.h"
#include "ort_environment.h"

#include <utility>

namespace {

constexpr int32_t kEngineKindOrt = 2;

} // namespace

// The environment made here serves only until LoadModel replaces it with one made for the model
// path.
InferEngineOrt::InferEngineOrt()
    : m_env(MakeOrtEnv(ORT_LOGGING_LEVEL_WARNING, "")),
      m_memoryInfo(Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault)) {
    m_engineKind = kEngineKindOrt;
}

InferEngineOrt::~InferEngineOrt() = default;

bool InferEngineOrt::Init(const _InferenceParam& param) {
    SetOpenCL(param);
    if (!LoadModel(param.modelParam, param)) {
        ALGO_LOGE << "LoadModel failed.";
        return false;
    }
    ALGO_LOGI << "LoadModel success.";
    if (!SetPreprocessParam(param.modelParam)) {
        ALGO_LOGE << "SetPreprocessParam failed.";
        return false;
    }
    ALGO_LOGI << "SetPreprocessParam success.";
    return true;
}

void InferEngineOrt::Uninit() {}

bool InferEngineOrt::Process(const InferImage& image) {
    // After a failed load the shape tables may be half filled: nothing to prepare for.
    if (!m_loaded) {
        ALGO_LOGE << "No model is loaded.";
        return false;
    }
    if (!PreProcess(image)) {
        ALGO_LOGE << "PreProcess failed.";
        return false;
    }
    if (!OrtProcess(m_outputValues)) {
        ALGO_LOGE << "OrtProcess failed.";
        return false;
    }
    return true;
}

bool InferEngineOrt::ProcessMultiInputs(const InferImageMap& inputs) {
    if (!m_loaded) {
        ALGO_LOGE << "No model is loaded.";
        return false;
    }
    InferImageMap prepared = inputs; // matrix headers: the pixels are shared, not copied
    // Only the inputs named in SetPreNames are prepared; the others reach the session as the
    // caller gave them. With no such names the loop does nothing.
    for (size_t i = 0; i < m_preNames.size(); ++i) {
        const auto found = prepared.find(m_preNames[i]);
        if (found == prepared.end()) {
            ALGO_LOGE << m_preNames[i] << "'s input image not found.";
            return false;
        }
        if (!PreProcess(found->second, m_preSizes[i])) {
            ALGO_LOGE << "PreProcess failed.";
            return false;
        }
        found->second = m_blob;
        // The next pre-processing would otherwise write into this input's pixels
        // whenever the two inputs have the same size.
        m_blob = cv::Mat();
    }
    // The loop leaves m_blob empty, so the last prepared input is put back, as Process would leave
    // it. This shares the pixels with the map entry, and the lookup cannot miss because the loop
    // has found that name.
    if (!m_preNames.empty())
        m_blob = std::get<cv::Mat>(prepared.at(m_preNames.back()));
    if (!OrtProcessMultiInputs(prepared)) {
        ALGO_LOGE << "OrtProcess failed.";
        return false;
    }
    return true;
}

// The names are ignored, and the shapes are stored in the order in which the map yields them.
// Clearing comes first, so an empty map leaves no shape, and PreProcess without a target size then
// fails.
bool InferEngineOrt::SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& /*names*/) {
    m_inputShapes.clear();
    for (const auto& [name, shape] : shapes)
        m_inputShapes.push_back(shape);
    if (m_inputShapes.empty()) {
        ALGO_LOGE << "dyInputShapes is empty.";
        return false;
    }
    return true;
}

InferResultMap InferEngineOrt::GetInferResults() {
    // Before a successful run there are no values, so nothing is added. An output that is not a
    // tensor, such as a sequence or a map, has no single data buffer to point to and is passed
    // over.
    for (size_t i = 0; i < m_outputValues.size() && i < m_outputNames.size(); ++i) {
        if (m_outputValues[i].IsTensor())
            m_inferResults[m_outputNames[i]] = m_outputValues[i].GetTensorMutableData<float>();
    }
    return m_inferResults;
}
