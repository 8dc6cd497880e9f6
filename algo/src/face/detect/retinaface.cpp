/*
 * Detects faces with one network that predicts a box, two scores and landmarks per anchor. Both
 * Init forms hand the wrapper the same steps, which store the threshold, look up the tensor
 * shapes, build the anchors and check the outputs against them. Process then runs the network,
 * takes views of its three outputs, decodes them with those anchors and suppresses overlaps. The
 * anchors and shapes from Init must therefore match the network that runs.
 */
#include "retinaface.h"

#include "infer/algo_log.h"
#include "infer/tensor_shape.h"
#include "module/tensor_lookup.h"

#include <variant>

namespace {

constexpr const char* kBbox = "bbox";
constexpr const char* kConf = "conf";
constexpr const char* kLandmarks = "landmarks";

NetworkModel RetinafaceModel() {
    NetworkModel model;
    model.className = "Retinaface";
    model.modelName = "TQFaceDet";
    model.sectionName = "FaceDetModelParam";
    model.modelFile = "models/fd/TQFaceDet.edat";
    model.inputName = "input";
    // Batch, channels, height, width: GenerateAnchors reads the height at index 2 and the width at
    // index 3.
    model.inputShape = {1, 3, 352, 640};
    model.outputNames = {kBbox, kConf, kLandmarks};
    return model;
}

// The frame's channel order kept, stretched onto the input, means subtracted.
void OwnPreprocess(InferModelParam& model) {
    model.colorType = 1;
    model.isScale255 = false;
    model.means = {104.f, 117.f, 123.f};
}

// The wrapper is constructed with this record, while OwnPreprocess is passed along only when
// initialising from an FDParam.
InferModelParam DefaultPreprocess() {
    return InferModelParam(1, 1, false, {104.f, 117.f, 123.f}, {1.f, 1.f, 1.f});
}

// The visitor is generic because the variant holds either a Mat or a UMat, and both have cols and
// rows.
cv::Size FrameSize(const InferImage& image) {
    return std::visit([](const auto& frame) { return cv::Size(frame.cols, frame.rows); }, image);
}

} // namespace

Retinaface::Retinaface(const _LogParam& logParam) : m_net(RetinafaceModel(), DefaultPreprocess(), logParam) {}

Retinaface::Retinaface() : Retinaface(_LogParam{}) {}

Retinaface::~Retinaface() = default;

// The steps capture this object, so they must not be run after it is gone. The threshold is
// captured by value and does not depend on the caller's variable.
NetworkInitSteps Retinaface::InitSteps(float scoreThreshold) {
    return {[this, scoreThreshold] { m_scoreThreshold = scoreThreshold; }, [this] { return RetinaFaceInit(); },
            "RetinaFaceInit"};
}

bool Retinaface::Init(const std::filesystem::path& configFile, const float& scoreThreshold) {
    return m_net.InitFromFile(configFile, InitSteps(scoreThreshold));
}

bool Retinaface::Init(const FDParam& param) {
    return m_net.InitFromParam(param.inferParam, OwnPreprocess, InitSteps(param.detThreshold));
}

// The order matters: the anchors are computed from the input shape, and the size check needs both
// the anchors and the output shapes.
bool Retinaface::RetinaFaceInit() {
    if (!LookUpTensorShapes(
            m_net.Tag("RetinaFaceInit"), [this] { return GetInputShape(); }, [this] { return GetOutputShape(); }))
        return false;
    ALGO_LOGI << "Start GenerateAnchors.";
    GenerateAnchors();
    ALGO_LOGI << "GenerateAnchors completed.";
    return CheckOutputSizes();
}

// Replaces the anchors with those for the current input shape, which must have at least four
// dimensions. An input of 352 by 640 gives 7040 + 1760 + 440 = 9240 anchors.
bool Retinaface::GenerateAnchors() {
    const std::vector<int64_t>& shape = m_net.InputShape();
    m_anchors = GenerateRetinaAnchors(static_cast<float>(shape[2]), static_cast<float>(shape[3]));
    return true;
}

bool Retinaface::GetInputShape() {
    return m_net.GetInputShape();
}

bool Retinaface::GetOutputShape() {
    return m_net.GetOutputShape();
}

// Compares each output with the anchor count, since decoding pairs row i with anchor i. With 9240
// anchors, bbox must hold 36960 values and conf 18480; landmarks with ten values per row must hold
// 92400.
bool Retinaface::CheckOutputSizes() {
    const auto anchors = static_cast<int64_t>(m_anchors.size());
    const std::vector<int64_t>& bbox = m_net.OutputShape(kBbox);
    const char* tag = m_net.Tag("RetinaFaceInit");
    if (bbox.size() < 2 || bbox[1] != anchors) {
        ALGO_LOG_TAG(plog::error, tag) << "Mismatch numAnchors with bboxNum.";
        return false;
    }
    const std::vector<int64_t>& landmarks = m_net.OutputShape(kLandmarks);
    if (landmarks.size() < 3) {
        ALGO_LOG_TAG(plog::error, tag) << kLandmarks << "'s shape size should be 3.";
        return false;
    }
    // Four box offsets and two class scores per anchor; the landmark width is taken from the
    // model's own shape.
    const int64_t perAnchor[] = {4, 2, landmarks[2]};
    const char* names[] = {kBbox, kConf, kLandmarks};
    for (int i = 0; i < 3; ++i) {
        const int64_t expected = perAnchor[i] * anchors;
        // A shape without an element count is treated as zero elements.
        if (ShapeElementCount(m_net.OutputShape(names[i])).value_or(0) != expected) {
            ALGO_LOG_TAG(plog::error, tag) << names[i] << "'s size should be " << expected << ".";
            return false;
        }
    }
    return true;
}

// The index names the variant's alternative explicitly: 0 for a Mat, 1 for a UMat.
bool Retinaface::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return RetinaProcess(InferImage(std::in_place_index<0>, image), faces);
}

bool Retinaface::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return RetinaProcess(InferImage(std::in_place_index<1>, image), faces);
}

bool Retinaface::RetinaProcess(const InferImage& image, std::vector<_FaceBox>& faces) {
    // Cleared before anything can fail, so a false result leaves no faces from an earlier frame.
    faces.clear();
    if (!m_net.Run(image, "RetinaProcess"))
        return false;
    // The spans own nothing, so they are fetched again after each run and before decoding.
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    if (!PostProcess(image, m_bbox, m_conf, m_landmarks, faces)) {
        ALGO_LOGE << "PostProcess failed.";
        return false;
    }
    return true;
}

// Stops at the first output that fails; the spans after it keep their previous values, so the
// caller must not decode on false.
bool Retinaface::GetOutData() {
    return m_net.Output(kBbox, "GetOutData", m_bbox) && m_net.Output(kConf, "GetOutData", m_conf) &&
           m_net.Output(kLandmarks, "GetOutData", m_landmarks);
}

bool Retinaface::PostProcess(const InferImage& image, std::span<const float> bbox, std::span<const float> conf,
                             std::span<const float> landmarks, std::vector<_FaceBox>& faces) {
    const cv::Size frame = FrameSize(image);
    // A frame of at least one pixel each way also keeps the later clamp limits, width - 1 and
    // height - 1, from going negative.
    if (frame.width < 1 || frame.height < 1) {
        ALGO_LOGE << "srcImage/size is empty.";
        return false;
    }
    if (!GenerateBboxes(frame.width, frame.height, bbox, conf, landmarks, m_candidates)) {
        ALGO_LOGE << "GenerateBboxes failed.";
        return false;
    }
    RetinaFacesFromCandidates(m_candidates, {m_nmsThreshold, static_cast<uint32_t>(m_topK), m_nmsType}, frame.width,
                              frame.height, faces);
    return true;
}

// Checks the outputs against the anchors, then decodes into candidates in pixels of the source
// frame, not of the network input.
bool Retinaface::GenerateBboxes(int frameWidth, int frameHeight, std::span<const float> bbox,
                                std::span<const float> conf, std::span<const float> landmarks,
                                std::vector<DetBox>& candidates) {
    // Landmarks are not required here, because a landmark width of zero is decoded as boxes
    // without points.
    if (!bbox.data() || !conf.data()) {
        ALGO_LOGE << "input param is empty.";
        return false;
    }
    const std::vector<int64_t>& bboxShape = m_net.OutputShape(kBbox);
    if (bboxShape.size() < 2 || bboxShape[1] != static_cast<int64_t>(m_anchors.size())) {
        ALGO_LOGE << "Mismatch numAnchors with bboxNum.";
        return false;
    }
    const std::vector<int64_t>& lmShape = m_net.OutputShape(kLandmarks);
    // A missing third dimension, or one that is not positive, becomes 0, which also keeps a
    // negative value from turning into a huge unsigned one. Ten values mean five points.
    const auto lmValues = static_cast<size_t>(lmShape.size() > 2 && lmShape[2] > 0 ? lmShape[2] : 0);
    if (!DecodeRetinaCandidates(m_anchors, {bbox, conf, landmarks, lmValues}, m_scoreThreshold, frameWidth, frameHeight,
                                candidates)) {
        ALGO_LOGE << "Outputs hold fewer rows than anchors.";
        return false;
    }
    return true;
}

// FaceDet calls this on a newly made network without any Init, so it must not depend on the
// anchors or output shapes.
bool Retinaface::WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                       const std::filesystem::path& cacheDir) {
    return m_net.WriteBasicInferConfig(algoParam, presetFile, cacheDir);
}
