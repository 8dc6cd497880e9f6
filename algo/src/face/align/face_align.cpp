#include "face/align/face_align.h"

#include "face/align/face_align_module.h"
#include "face/align/face_align_points.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "infer/tensor_shape.h"
#include "module/single_network_init.h"
#include "module/tensor_lookup.h"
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
    return InitFromBestConfig(*this, algoParam, configFile, kInitTag);
}

void FaceAlign::Uninit() {}

bool FaceAlign::LoadEngine(const _InferenceParam& param) {
    const SingleNetworkLoad load{kInitTag, "FacAlignInit failed.", m_modelName, m_inputName, &m_inputShapes};
    return LoadSingleNetwork(*m_engine, param, load, [this] { return FacAlignInit(); });
}

bool FaceAlign::FacAlignInit() {
    return LookUpTensorShapes(
        "FaceAlign::FacAlignInit", [this] { return GetInputShape(); }, [this] { return GetOutputShape(); });
}

bool FaceAlign::GetInputShape() {
    const TensorShapeMap inputs = m_engine->GetInputNameWithShapes();
    return FindTensorShape(inputs, m_inputName, "FaceAlign::GetInputShape") != nullptr;
}

bool FaceAlign::GetOutputShape() {
    const TensorShapeMap outputs = m_engine->GetOutputNameWithShapes();
    const std::vector<int64_t>* found = FindTensorShape(outputs, m_outputName, "FaceAlign::GetOutputShape");
    if (!found)
        return false;
    const std::vector<int64_t>& shape = *found;
    // The number of values is the second dimension.
    if (shape.size() < 2) {
        ALGO_LOGE << m_outputName << "'s shape size should be at least 2.";
        return false;
    }
    // An open or empty dimension would leave the buffer's length unknown.
    if (ShapeElementCount(shape).value_or(0) <= 0) {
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
