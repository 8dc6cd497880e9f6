#include "face/face_align.h"

#include "face/face_align_module.h"
#include "face/face_align_points.h"
#include "face/network_wrapper.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/tq_infer_engine.h"

#include <limits>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInitTag = "FaceAlign::Init";

} // namespace

FaceAlign::FaceAlign(const _LogParam& logParam) : m_logParam(logParam) {
    InitLogFromParam(m_logParam);
    ResetFaceAlignModelParam();
    ALGO_LOGI << "FaceAlign plog init success.";
}

FaceAlign::FaceAlign() {
    ResetFaceAlignModelParam();
}

FaceAlign::~FaceAlign() = default;

bool FaceAlign::Init(const FAParam& param) {
    ALGO_LOGI << "FacAlign Init start.";
    m_ready = false;
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    const _InferenceParam inferParam = AdoptFaceAlignInferParam(param.inferParam);
    m_inferenceType = inferParam.inferenceType;
    if (!LoadEngine(inferParam))
        return false;
    ALGO_LOGI << "FacAlign Init end.";
    m_ready = true;
    return true;
}

bool FaceAlign::Init(const fs::path& configFile) {
    ALGO_LOGI << "FaceAlign Init start...";
    m_ready = false;
    fs::path file;
    if (configFile.empty()) {
        file = FaceAlignFrame().BestConfigPath();
        ALGO_LOGI << "ConfigFile is empty, use best config: " << PathToUtf8(file);
    } else {
        file = configFile;
        ALGO_LOGI << "ConfigFile is not empty, use input config: " << PathToUtf8(file);
    }

    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    // Read into a copy: a read that stops half-way must not leave its part-filled
    // record to the other aligners.
    _InferenceParam inferParam = FaceAlignInferParam();
    if (!m_engine->ReadInferConfig(file, "FaceAlignModelParam", inferParam)) {
        ALGO_LOGE << "ReadInferConfig failed.";
        return false;
    }
    SetFaceAlignInferParam(inferParam);
    m_inferenceType = inferParam.inferenceType;
    if (!LoadEngine(inferParam))
        return false;
    ALGO_LOGI << "FacAlign Init end with: " << PathToUtf8(file);
    m_ready = true;
    return true;
}

bool FaceAlign::Init(const _AlgoParam& algoParam) {
    fs::path configFile;
    if (!GetBestConfigByDeviceInfo(algoParam, configFile)) {
        ALGO_LOGE << "GetBestConfigByDeviceInfo failed: " << PathToUtf8(algoParam.storePath);
        return false;
    }
    if (!Init(configFile)) {
        ALGO_LOGE << "Init by config failed: " << PathToUtf8(algoParam.storePath);
        return false;
    }
    return true;
}

void FaceAlign::Uninit() {}

bool FaceAlign::LoadEngine(const _InferenceParam& param) {
    if (!m_engine->Init(param, m_modelName)) {
        ALGO_LOG_TAG(plog::error, kInitTag) << "Init failed.";
        return false;
    }
    // OpenCV DNN learns its input shape from the caller, not from the model.
    if (m_inferenceType == kInferOpenCVDnn && !m_engine->SetDynamicInputShapes(m_inputShapes, {m_inputName})) {
        ALGO_LOG_TAG(plog::error, kInitTag) << "SetDynamicInputShapes failed.";
        return false;
    }
    if (!FacAlignInit()) {
        ALGO_LOG_TAG(plog::error, kInitTag) << "FacAlignInit failed.";
        return false;
    }
    return true;
}

bool FaceAlign::FacAlignInit() {
    if (!GetInputShape()) {
        ALGO_LOGE << "GetInputShape failed.";
        return false;
    }
    if (!GetOutputShape()) {
        ALGO_LOGE << "GetOutputShape failed.";
        return false;
    }
    return true;
}

bool FaceAlign::GetInputShape() {
    const TensorShapeMap inputs = m_engine->GetInputNameWithShapes();
    if (!inputs.contains(m_inputName)) {
        ALGO_LOGE << m_inputName << "'s shape not found.";
        return false;
    }
    return true;
}

bool FaceAlign::GetOutputShape() {
    const TensorShapeMap outputs = m_engine->GetOutputNameWithShapes();
    const auto found = outputs.find(m_outputName);
    if (found == outputs.end()) {
        ALGO_LOGE << m_outputName << "'s shape not found.";
        return false;
    }
    const std::vector<int64_t>& shape = found->second;
    // The number of values is the second dimension.
    if (shape.size() < 2) {
        ALGO_LOGE << m_outputName << "'s shape size should be at least 2.";
        return false;
    }
    // An open or empty dimension would leave the buffer's length unknown.
    if (ElementCount(shape) <= 0) {
        ALGO_LOGE << m_outputName << "'s dimensions should be positive.";
        return false;
    }
    if (shape[1] > std::numeric_limits<int32_t>::max()) {
        ALGO_LOGE << m_outputName << "'s size is too large.";
        return false;
    }
    m_outputShape = shape;
    return true;
}
