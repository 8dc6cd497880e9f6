#include "face/seg/face_seg.h"

#include "face/seg/face_seg_module.h"
#include "face/seg/face_seg_postprocess.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "infer/tensor_shape.h"
#include "module/single_network_init.h"
#include "module/tensor_lookup.h"
#include "tqalgo/tq_infer_engine.h"

#include <limits>
#include <span>
#include <type_traits>
#include <variant>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInitTag = "FaceSeg::Init";
constexpr const char* kProcessTag = "FaceSeg::Process";
constexpr const char* kSectionName = "FaceSegModelParam";

} // namespace

FaceSeg::FaceSeg(const _LogParam& logParam) : m_logParam(logParam) {
    ResetFaceSegModelParam();
    InitLogFromParam(m_logParam);
    ALGO_LOGI << "FaceSegs plog init success.";
}

FaceSeg::FaceSeg() {
    ResetFaceSegModelParam();
}

FaceSeg::~FaceSeg() = default;

bool FaceSeg::Init(const FSParam& param) {
    ALGO_LOGI << "FaceSeg init start.";
    m_ready = false;
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    const _InferenceParam inferParam = AdoptFaceSegInferParam(param.inferParam);
    m_useOpenCL = inferParam.useOpenCL;
    m_inferenceType = inferParam.inferenceType;
    if (!LoadEngine(inferParam))
        return false;
    ALGO_LOGI << "FaceSeg init end.";
    return true;
}

bool FaceSeg::Init(const _AlgoParam& algoParam) {
    fs::path configFile;
    return InitFromBestConfig(*this, algoParam, configFile, kInitTag);
}

bool FaceSeg::Init(const fs::path& configFile) {
    ALGO_LOGI << "FaceSeg Init start...";
    m_ready = false;
    fs::path file = configFile;
    if (file.empty()) {
        file = FaceSegFrame().BestConfigPath();
        ALGO_LOGI << "ConfigFile is empty, use best config: " << PathToUtf8(file);
    } else {
        ALGO_LOGI << "ConfigFile is not empty, use input config: " << PathToUtf8(file);
    }

    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    // Read into a copy and shared only when complete: a file that fails half-way
    // leaves the settings of the other segmenters as they were.
    _InferenceParam inferParam = FaceSegInferParam();
    if (!m_engine->ReadInferConfig(file, kSectionName, inferParam)) {
        ALGO_LOGE << "ReadInferConfig failed.";
        return false;
    }
    SetFaceSegInferParam(inferParam);
    m_useOpenCL = inferParam.useOpenCL;
    m_inferenceType = inferParam.inferenceType;
    if (!LoadEngine(inferParam))
        return false;
    ALGO_LOGI << "FaceSeg init end with: " << PathToUtf8(file);
    return true;
}

bool FaceSeg::LoadEngine(const _InferenceParam& param) {
    const SingleNetworkLoad load{kInitTag, "FaceSegInit failed.", m_modelName, m_inputName, &m_dynamicInputShapes};
    m_ready = LoadSingleNetwork(*m_engine, param, load, [this] { return FaceSegInit(); });
    return m_ready;
}

bool FaceSeg::FaceSegInit() {
    return LookUpTensorShapes(
        "FaceSeg::FaceSegInit", [this] { return GetInputShape(); }, [this] { return GetOutputShape(); });
}

bool FaceSeg::GetInputShape() {
    const TensorShapeMap inputs = m_engine->GetInputNameWithShapes();
    const std::vector<int64_t>* shape = FindTensorShape(inputs, m_inputName, "FaceSeg::GetInputShape");
    if (!shape)
        return false;
    m_inputShape = *shape;
    return true;
}

// The post-processing reads the first picture's height x width values from the output
// buffer, which the engine sizes by this shape: every dimension must be known and positive.
bool FaceSeg::GetOutputShape() {
    const TensorShapeMap outputs = m_engine->GetOutputNameWithShapes();
    const std::vector<int64_t>* found = FindTensorShape(outputs, m_outputName, "FaceSeg::GetOutputShape");
    if (!found)
        return false;
    const std::vector<int64_t>& shape = *found;
    if (shape.size() != 3) {
        ALGO_LOGE << "Output shape error.";
        return false;
    }
    constexpr int64_t kMaxSide = std::numeric_limits<int>::max();
    if (shape[0] <= 0 || shape[1] <= 0 || shape[2] <= 0 || shape[1] > kMaxSide || shape[2] > kMaxSide) {
        ALGO_LOGE << m_outputName << "'s dims out of range.";
        return false;
    }
    if (!ShapeElementCount(shape)) {
        ALGO_LOGE << m_outputName << "'s dims out of range.";
        return false;
    }
    m_outputShape = shape;
    m_outSize = cv::Size(static_cast<int>(shape[2]), static_cast<int>(shape[1]));
    return true;
}

// A failed run still hands a picture on: the mask is the frame itself.
template <class Image> bool FaceSeg::ProcessAs(const Image& frame, Image& mask) {
    constexpr size_t kind = std::is_same_v<Image, cv::Mat> ? 0 : 1;
    InferImage result(std::in_place_index<kind>);
    if (SegProcess(InferImage(std::in_place_index<kind>, frame), result)) {
        mask = std::get<kind>(result);
        if (!mask.empty())
            return true;
        ALGO_LOG_TAG(plog::error, kProcessTag) << "dstImage empty.";
    } else {
        ALGO_LOG_TAG(plog::error, kProcessTag) << "Process failed.";
    }
    mask = frame;
    return false;
}

bool FaceSeg::Process(const cv::Mat& frame, cv::Mat& mask) {
    return ProcessAs(frame, mask);
}

bool FaceSeg::Process(const cv::UMat& frame, cv::UMat& mask) {
    return ProcessAs(frame, mask);
}

void FaceSeg::Uninit() {}

bool FaceSeg::SegProcess(const InferImage& input, InferImage& result) {
    // Before a completed Init the engine is missing or has no usable shapes.
    if (!m_ready) {
        ALGO_LOGE << "FaceSeg is not initialized.";
        return false;
    }
    if (!m_engine->Process(input)) {
        ALGO_LOGE << "FaceSeg->Process failed.";
        return false;
    }
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    if (!PostProcess(input, result)) {
        ALGO_LOGE << "PostProcess failed.";
        return false;
    }
    return true;
}

bool FaceSeg::GetOutData() {
    m_inferResults = m_engine->GetInferResults();
    std::span<const float> data;
    const bool found = FindOutputData(m_inferResults, m_outputName, m_outputShape, "FaceSeg::GetOutData", data);
    m_outData = data.data();
    // An entry without data is no output either.
    if (found && !m_outData) {
        ALGO_LOGE << m_outputName << "'s out not found.";
    }
    return m_outData != nullptr;
}

bool FaceSeg::PostProcess(const InferImage& input, InferImage& result) {
    bool done = false;
    if (const auto* frame = std::get_if<cv::Mat>(&input)) {
        cv::Mat mask;
        done = BasePostProcess(*frame, m_outSize, m_outData, m_useOpenCL, mask);
        result.emplace<0>(mask);
    } else {
        cv::UMat mask;
        done = BasePostProcess(std::get<cv::UMat>(input), m_outSize, m_outData, m_useOpenCL, mask);
        result.emplace<1>(mask);
    }
    if (!done) {
        ALGO_LOGE << "BasePostProcess failed.";
        return false;
    }
    return true;
}
