/*
 * Runs an anchor-free face network with a single output and returns boxes in frame pixels, without
 * points. Init has the shapes looked up and refuses an output whose size does not fit the grid.
 * Process stores the frame's size, runs the network and passes the output with that size to
 * DecodeYoloXOutputs. The frame size is a member that each call overwrites, so calls on one object
 * must not overlap.
 */
#include "yolox_face.h"

#include "face/detect/yolox_face_decode.h"
#include "infer/algo_log.h"
#include "infer/tensor_shape.h"
#include "module/tensor_lookup.h"

#include <algorithm>
#include <span>
#include <variant>

namespace {

// One constant for the model description, the size check and the read-out, which must all name the
// same output.
constexpr const char* kOutput = "output";

NetworkModel YoloXFaceModel() {
    NetworkModel model;
    model.className = "YoloXFace";
    model.modelName = "YXFace";
    model.sectionName = "YXFaceDetModelParam";
    model.modelFile = "models/fd/TQYXFace.edat";
    model.inputName = "images";
    // Batch, channels, height, width; the later code reads the height at index 2 and the width at
    // index 3.
    model.inputShape = {1, 3, 352, 640};
    model.outputNames = {kOutput};
    model.runsOnDnn = false;
    return model;
}

// The frame's BGR order and 0..255 values, aspect ratio kept at the top left.
void OwnPreprocess(InferModelParam& model) {
    model.colorType = 1;
    model.scaleType = 2;
    model.isScale255 = false;
}

// Holds the same three settings as OwnPreprocess, and the two must stay equal for both ways of
// initialising to feed the network alike.
InferModelParam DefaultPreprocess() {
    return InferModelParam(1, 2, false, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
}

} // namespace

YoloXFace::YoloXFace(const _LogParam& logParam) : m_net(YoloXFaceModel(), DefaultPreprocess(), logParam) {}

YoloXFace::YoloXFace() : YoloXFace(_LogParam{}) {}

YoloXFace::~YoloXFace() = default;

// The detector keeps its own score threshold, whatever the module's is.
bool YoloXFace::Init(const std::filesystem::path& configFile, const float& /*scoreThreshold*/) {
    return m_net.InitFromFile(configFile, {nullptr, [this] { return YoloXFaceInit(); }, "YoloXFaceInit"});
}

// The threshold in param is not read either; m_scoreThreshold keeps its value.
bool YoloXFace::Init(const FDParam& param) {
    return m_net.InitFromParam(param.inferParam, OwnPreprocess,
                               {nullptr, [this] { return YoloXFaceInit(); }, "YoloXFaceInit"});
}

// The look-up has to come first, as CheckOutputSize reads both the input and the output shape.
bool YoloXFace::YoloXFaceInit() {
    if (!LookUpTensorShapes(
            m_net.Tag("YoloXFaceInit"), [this] { return GetInputShape(); }, [this] { return GetOutputShape(); }))
        return false;
    return CheckOutputSize();
}

bool YoloXFace::GetInputShape() {
    return m_net.GetInputShape();
}

bool YoloXFace::GetOutputShape() {
    return m_net.GetOutputShape();
}

// Builds the same cells as the decoder instead of using a formula, so the check and the decoding
// cannot disagree. For 640 x 352 these are 80 * 44 + 40 * 22 + 20 * 11 = 4620 cells, hence 27720
// values.
bool YoloXFace::CheckOutputSize() {
    const std::vector<int64_t>& input = m_net.InputShape();
    const std::vector<GridCell> cells =
        GenerateGridCells(static_cast<int32_t>(input[3]), static_cast<int32_t>(input[2]));
    const auto expected = static_cast<int64_t>(cells.size() * kYoloXRowValues);
    // An output without an element count is treated as 0 values, which fails the comparison for
    // any input that has cells.
    if (ShapeElementCount(m_net.OutputShape(kOutput)).value_or(0) != expected) {
        ALGO_LOG_TAG(plog::error, m_net.Tag("YoloXFaceInit")) << kOutput << "'s size should be " << expected << ".";
        return false;
    }
    return true;
}

bool YoloXFace::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return YoloXProcess(InferImage(std::in_place_index<0>, image), faces);
}

bool YoloXFace::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return YoloXProcess(InferImage(std::in_place_index<1>, image), faces);
}

bool YoloXFace::YoloXProcess(const InferImage& image, std::vector<_FaceBox>& out) {
    out.clear();
    // The visitor handles either image type. The size is taken from the original frame because
    // PostProcess needs it for both the scale and the clipping.
    std::visit(
        [this](const auto& frame) {
            m_imageHeight = frame.rows;
            m_imageWidth = frame.cols;
        },
        image);
    if (!m_net.Run(image, "YoloXProcess"))
        return false;
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    // The list is still empty after a failure here, because neither failing path of PostProcess
    // has written to it.
    if (!PostProcess(out)) {
        ALGO_LOGE << "PostProcess failed.";
        return false;
    }
    return true;
}

bool YoloXFace::GetOutData() {
    return true; // the run has taken the engine's results already
}

bool YoloXFace::PostProcess(std::vector<_FaceBox>& out) {
    std::span<const float> data;
    if (!m_net.Output(kOutput, "PostProcess", data))
        return false;
    const std::vector<int64_t>& input = m_net.InputShape();
    // The smaller ratio is the one at which the whole frame fits into the input. A 1920 x 1080
    // frame gives min(352 / 1080, 640 / 1920), about 0.326. It has to match the resizing done
    // before the run; as the picture sits at the top left, no offset is needed.
    const double scale =
        std::min(static_cast<double>(input[2]) / m_imageHeight, static_cast<double>(input[3]) / m_imageWidth);
    // Filled by position: the width comes before the height here, the reverse of the shape's
    // order.
    const YoloXDecodeParam param{static_cast<int32_t>(input[3]),
                                 static_cast<int32_t>(input[2]),
                                 static_cast<float>(scale),
                                 m_imageWidth,
                                 m_imageHeight,
                                 m_scoreThreshold,
                                 m_nmsThreshold};
    if (!DecodeYoloXOutputs(data, param, out)) {
        ALGO_LOGE << kOutput << "'s out holds too few values.";
        return false;
    }
    return true;
}

bool YoloXFace::WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                      const std::filesystem::path& cacheDir) {
    return m_net.WriteBasicInferConfig(algoParam, presetFile, cacheDir);
}
