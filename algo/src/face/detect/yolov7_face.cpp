/*
 * Runs an anchor-based face network and turns its three output heads into face boxes in frame
 * pixels. Either Init sets the score threshold and runs YoloV7FaceInit, which gathers the shapes,
 * derives a stride per head and checks the sizes. Process then runs the network, decodes head
 * after head into one list, suppresses overlaps and maps the rest back to the frame. Anchors, grid
 * sizes and strides are parallel lists indexed like outputNames, so Init must have succeeded
 * before Process may index them.
 */
#include "yolov7_face.h"

#include "face/detect/yolov7_face_decode.h"
#include "infer/algo_log.h"
#include "infer/tensor_shape.h"
#include "module/tensor_lookup.h"

#include <span>
#include <variant>

namespace {

NetworkModel YoloV7FaceModel() {
    NetworkModel model;
    model.className = "YoloV7Face";
    model.modelName = "Y7Face";
    model.sectionName = "Y7FaceDetModelParam";
    model.modelFile = "models/fd/TQY7Face.edat";
    model.inputName = "images";
    // Batch, channels, height, width: GetOutputShape relies on this order when it reads the height
    // at index 2 and the width at index 3.
    model.inputShape = {1, 3, 320, 320};
    model.outputNames = {"out_0", "out_1", "out_2"};
    model.runsOnDnn = false;
    return model;
}

// RGB, aspect ratio kept and centred (the scale record carries the offsets), 0..1.
void OwnPreprocess(InferModelParam& model) {
    model.colorType = 2;
    model.scaleType = 3;
    model.isScale255 = true;
}

// Repeats the three settings that OwnPreprocess writes, so a change to one belongs in the other as
// well.
InferModelParam DefaultPreprocess() {
    return InferModelParam(2, 3, true, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
}

} // namespace

// Each anchor row belongs to the output of the same index and holds three width, height pairs in
// input pixels: the first row means 4x5, 6x8 and 10x12.
YoloV7Face::YoloV7Face(const _LogParam& logParam)
    : m_net(YoloV7FaceModel(), DefaultPreprocess(), logParam), m_anchors{{4, 5, 6, 8, 10, 12},
                                                                         {15, 19, 23, 30, 39, 52},
                                                                         {72, 97, 123, 164, 209, 297}} {}

YoloV7Face::YoloV7Face() : YoloV7Face(_LogParam{}) {}

YoloV7Face::~YoloV7Face() = default;

// The threshold is captured by value, so the first callable does not depend on the reference given
// to Init.
NetworkInitSteps YoloV7Face::InitSteps(float scoreThreshold) {
    return {[this, scoreThreshold] { m_scoreThreshold = scoreThreshold; }, [this] { return YoloV7FaceInit(); },
            "YoloV7FaceInit"};
}

bool YoloV7Face::Init(const std::filesystem::path& configFile, const float& scoreThreshold) {
    return m_net.InitFromFile(configFile, InitSteps(scoreThreshold));
}

bool YoloV7Face::Init(const FDParam& param) {
    return m_net.InitFromParam(param.inferParam, OwnPreprocess, InitSteps(param.detThreshold));
}

// The size check comes last because it needs the grid sizes and output shapes that GetOutputShape
// has gathered.
bool YoloV7Face::YoloV7FaceInit() {
    if (!LookUpTensorShapes(
            m_net.Tag("YoloV7FaceInit"), [this] { return GetInputShape(); }, [this] { return GetOutputShape(); }))
        return false;
    return CheckOutputSizes();
}

bool YoloV7Face::GetInputShape() {
    return m_net.GetInputShape();
}

// Empties the three lists first, as a repeated Init would otherwise append behind the old entries
// and shift every index. The input shape must be known by now, since the strides are derived from
// it.
bool YoloV7Face::GetOutputShape() {
    m_gridHeights.clear();
    m_gridWidths.clear();
    m_strides.clear();
    const char* tag = m_net.Tag("GetOutputShape");
    const int64_t inputHeight = m_net.InputShape()[2];
    const int64_t inputWidth = m_net.InputShape()[3];
    // The callback appends, so the lists match outputNames only as long as the outputs are visited
    // in that order.
    return m_net.GetOutputShape([&](const std::string& name, const std::vector<int64_t>& shape) {
        if (shape.size() != 4) {
            ALGO_LOG_TAG(plog::error, tag) << name << "'s shape size should be 4.";
            return false;
        }
        const int64_t ny = shape[2];
        const int64_t nx = shape[3];
        m_gridHeights.push_back(static_cast<int32_t>(ny));
        m_gridWidths.push_back(static_cast<int32_t>(nx));
        // An empty grid has no stride at all.
        if (nx <= 0 || ny <= 0 || inputWidth / nx != inputHeight / ny || inputHeight / ny <= 0) {
            ALGO_LOG_TAG(plog::error, tag) << name << "'s stride compute error.";
            return false;
        }
        // With a 320 x 320 input, a 40 x 40 grid gives 320 / 40 = 8 input pixels per cell. The
        // check above has made sure that both directions give the same stride.
        m_strides.push_back(static_cast<int32_t>(inputHeight / ny));
        return true;
    });
}

bool YoloV7Face::CheckOutputSizes() {
    const std::vector<std::string>& names = m_net.Model().outputNames;
    for (size_t i = 0; i < names.size(); ++i) {
        // Six anchor numbers make three anchors; at 21 planes each, a 40 x 40 grid needs 3 * 21 *
        // 1600 = 100800 values.
        const int64_t expected =
            YoloV7HeadSize(static_cast<int>(m_anchors[i].size() / 2), m_gridHeights[i], m_gridWidths[i]);
        // A shape without an element count becomes 0 and is refused, because expected is positive
        // once the grids have passed the stride check.
        if (ShapeElementCount(m_net.OutputShape(names[i])).value_or(0) != expected) {
            ALGO_LOG_TAG(plog::error, m_net.Tag("YoloV7FaceInit"))
                << names[i] << "'s size should be " << expected << ".";
            return false;
        }
    }
    return true;
}

bool YoloV7Face::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return YoloV7Process(InferImage(std::in_place_index<0>, image), faces);
}

bool YoloV7Face::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return YoloV7Process(InferImage(std::in_place_index<1>, image), faces);
}

bool YoloV7Face::YoloV7Process(const InferImage& image, std::vector<_FaceBox>& out) {
    out.clear();
    if (!m_net.Run(image, "YoloV7Process"))
        return false;
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    // Fetched after the run, so that the mapping uses the offsets and factors of this frame.
    m_scaleParam = m_net.GetScaleParam();
    if (!PostProcess(out)) {
        ALGO_LOGE << "PostProcess failed.";
        // Candidates of the heads decoded so far are neither suppressed nor mapped.
        out.clear();
        return false;
    }
    return true;
}

bool YoloV7Face::GetOutData() {
    return true; // the run has taken the engine's results already
}

// Suppression waits until every head is decoded, so that boxes of different heads compete for the
// same face. The mapping comes last because the overlap is measured in input pixels.
bool YoloV7Face::PostProcess(std::vector<_FaceBox>& out) {
    const std::vector<std::string>& names = m_net.Model().outputNames;
    for (size_t i = 0; i < names.size(); ++i) {
        std::span<const float> data;
        if (!m_net.Output(names[i], "PostProcess", data))
            return false;
        // The head only borrows the output buffer and the anchor row; the decoded boxes hold their
        // own values.
        const YoloV7Head head{data, m_gridHeights[i], m_gridWidths[i], m_strides[i], m_anchors[i]};
        if (!DecodeYoloV7Head(head, m_objThreshold, m_scoreThreshold, out)) {
            ALGO_LOGE << names[i] << "'s out holds too few values.";
            return false;
        }
    }
    YoloV7Nms(out, m_nmsThreshold);
    MapYoloV7Boxes(out, m_scaleParam);
    return true;
}

bool YoloV7Face::WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                       const std::filesystem::path& cacheDir) {
    return m_net.WriteBasicInferConfig(algoParam, presetFile, cacheDir);
}
