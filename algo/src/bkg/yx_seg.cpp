/*
 * Finds people with a detection network and builds the frame's mask from their boxes and mask
 * coefficients. Initialisation stores the score threshold and reads the tensor shapes, refusing a
 * network whose two outputs do not fit each other. For each frame, TQYXSegProcess runs the
 * network, fetches the two output pointers and the scaling used, and lets PostProcess decode,
 * filter and compose. Two things last from frame to frame: m_prevMask, which ComposeMask works
 * with, and the prototype mapping, kept while the frame size stays the same.
 */
#include "bkg/yx_seg.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

#include <opencv2/imgproc.hpp>

#include <utility>
#include <variant>

namespace {

NetworkModel YXSegModel() {
    NetworkModel model;
    model.className = "TQYXSeg";
    model.modelName = "TQBkgSeg";
    model.sectionName = "TQYXSegModelParam";
    model.modelFile = "models/bkg/TQYXSeg-b.edat";
    model.runsOnDnn = false;
    model.runFailure = "TQYXSeg Process failed.";
    model.dnnRefusal = "TQYXSeg DNN inference is not supported.";
    return model;
}

// RGB scaled to 0..1, stretched onto the input.
InferModelParam YXSegModelParam() {
    return InferModelParam(2, 1, true, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
}

} // namespace

TQYXSeg::TQYXSeg(const _LogParam& logParam) : m_net(YXSegModel(), YXSegModelParam(), logParam) {
    m_compose.closeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(11, 11));
    // cv::Size takes the width first, so this kernel is 9 wide and 5 high and reaches 4 pixels
    // sideways but only 2 up and down.
    m_compose.erodeKernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(9, 5));
}

TQYXSeg::TQYXSeg() : TQYXSeg(_LogParam{}) {}

bool TQYXSeg::Init(const BkgParam& param) {
    const InferModelParam own = YXSegModelParam();
    // Colour order, scaling and the 0..1 range are fixed by the network and override the caller's;
    // the precision, unlike in Rvm, stays as the caller set it.
    const auto ownPreprocess = [&own](InferModelParam& model) {
        model.colorType = own.colorType;
        model.scaleType = own.scaleType;
        model.isScale255 = own.isScale255;
    };
    const float threshold = param.detThreshold;
    return m_net.InitFromParam(
        param.inferenceParam, ownPreprocess,
        {[this, threshold] { m_scoreThreshold = threshold; }, [this] { return TQYXSegInit(); }, "TQYXSegInit"});
}

bool TQYXSeg::Init(const std::filesystem::path& configFile, const float& detThreshold) {
    // The copy lets the callback hold the value itself instead of a reference to the caller's
    // variable.
    const float threshold = detThreshold;
    return m_net.InitFromFile(configFile, {[this, threshold] { m_scoreThreshold = threshold; },
                                           [this] { return TQYXSegInit(); }, "TQYXSegInit"});
}

bool TQYXSeg::TQYXSegInit() {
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

// Takes the first input in the map, whatever its name, and reads it as batch, channels, height,
// width. Sizes of zero or less are refused because the prototype mapping is made from them.
bool TQYXSeg::GetInputShape() {
    const TensorShapeMap shapes = m_net.Engine()->GetInputNameWithShapes();
    if (shapes.empty() || shapes.begin()->second.size() != 4 || shapes.begin()->second[2] <= 0 ||
        shapes.begin()->second[3] <= 0) {
        ALGO_LOGE << (shapes.empty() ? std::string() : shapes.begin()->first) << "'s shape error.";
        return false;
    }
    m_netWidth = static_cast<int>(shapes.begin()->second[3]);
    m_netHeight = static_cast<int>(shapes.begin()->second[2]);
    return true;
}

bool TQYXSeg::GetOutputShape() {
    const TensorShapeMap shapes = m_net.Engine()->GetOutputNameWithShapes();
    const auto proto = shapes.find(m_protoName);
    if (proto == shapes.end()) {
        ALGO_LOGE << m_protoName << "'s shape not found.";
        return false;
    }
    m_protoShape.assign(proto->second.begin(), proto->second.end());
    if (m_protoShape.size() != 4) {
        ALGO_LOGE << m_protoName << "'s shape error.";
        return false;
    }
    m_maskChannels = m_protoShape[1];
    m_protoWidth = m_protoShape[3];
    m_protoHeight = m_protoShape[2];
    const auto det = shapes.find(m_detName);
    if (det == shapes.end()) {
        ALGO_LOGE << m_detName << "'s shape not found.";
        return false;
    }
    // The detections are read as batch, values per candidate, candidates. The values are 4 for the
    // box, one per class and one per prototype: with 1 class and 32 prototypes, the second
    // dimension must be 37.
    m_detShape.assign(det->second.begin(), det->second.end());
    if (m_detShape.size() != 3) {
        ALGO_LOGE << m_detName << "'s shape error.";
        return false;
    }
    // Every candidate's coefficients multiply the prototypes: a count that does not
    // match would read past the candidate's row or the prototype window.
    if (m_maskChannels <= 0 || m_protoWidth <= 0 || m_protoHeight <= 0 || m_detShape[2] <= 0 ||
        m_detShape[1] != 4 + m_numClasses + m_maskChannels) {
        ALGO_LOGE << m_detName << "'s coefficient count does not match " << m_protoName << ".";
        return false;
    }
    return true;
}

bool TQYXSeg::TQYXSegProcess(const cv::Mat& frame, const _ReplaceParam& param, SegMask& mask) {
    return TQYXSegProcess(InferImage(frame), param, mask);
}

bool TQYXSeg::TQYXSegProcess(const cv::UMat& frame, const _ReplaceParam& param, SegMask& mask) {
    return TQYXSegProcess(InferImage(frame), param, mask);
}

bool TQYXSeg::TQYXSegProcess(const InferImage& frame, const _ReplaceParam& param, SegMask& mask) {
    if (!m_net.Run(frame, "TQYXSegProcess"))
        return false;
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    // Has to be read after the run, since the boxes and the prototype mapping are brought back to
    // the frame with it.
    m_scaleParam = m_net.GetScaleParam();
    const cv::Size frameSize = std::visit([](const auto& image) { return image.size(); }, frame);
    if (!PostProcess(frameSize, param, mask)) {
        ALGO_LOGE << "PostProcess failed.";
        return false;
    }
    return true;
}

bool TQYXSeg::GetOutData() {
    const InferResultMap& results = m_net.Results();
    // Each pair ties an output's name to the member that receives its pointer, so both outputs go
    // through the same check for a missing or null result.
    for (const auto& [name, data] : {std::pair{&m_protoName, &m_protoData}, std::pair{&m_detName, &m_detData}}) {
        const auto found = results.find(*name);
        if (found == results.end() || !found->second) {
            ALGO_LOGE << *name << "'s out not found.";
            return false;
        }
        *data = found->second;
    }
    return true;
}

// FilterBoxes fills objects and coeffs together, and DecodeMasks takes both with the mapping, so
// the mapping must be brought up to date before it. A frame without people is no failure: the
// empty list still goes to ComposeMask and the method returns true.
bool TQYXSeg::PostProcess(cv::Size frameSize, const _ReplaceParam& param, SegMask& mask) {
    if (frameSize.width < 1 || frameSize.height < 1) {
        ALGO_LOGE << "srcImage/size is empty.";
        return false;
    }
    PersonCandidates candidates;
    DecodeBox(m_detData, m_detShape[1], m_detShape[2], m_numClasses, m_scoreThreshold, candidates);
    std::vector<PersonObject> objects;
    std::vector<std::vector<float>> coeffs;
    FilterBoxes(candidates, m_scoreThreshold, m_nmsThreshold, m_scaleParam, frameSize, objects, coeffs);
    UpdateScaleCoeffs(frameSize);
    DecodeMasks(m_protoData, m_maskChannels, cv::Size(m_protoWidth, m_protoHeight), m_mapping, objects, coeffs);
    m_compose.useOpenCL = m_net.UseOpenCL();
    ComposeMask(frameSize, objects, param.mainPersonOnly, m_compose, m_prevMask, mask);
    return true;
}

// Rebuilds the mapping only when the frame size changes. The cached size starts as 0x0 and
// PostProcess turns away frames under one pixel, so the first frame to get here builds it.
void TQYXSeg::UpdateScaleCoeffs(cv::Size frameSize) {
    if (frameSize == m_cachedFrameSize)
        return;
    m_mapping =
        MakeProtoMapping(cv::Size(m_protoWidth, m_protoHeight), cv::Size(m_netWidth, m_netHeight), m_scaleParam);
    m_cachedFrameSize = frameSize;
}

bool TQYXSeg::WriteBaseInferConfig(const _AlgoParam& algoParam, const std::string& size,
                                   const std::filesystem::path& configFile, const std::filesystem::path& cacheDir) {
    _InferenceParam param(YXSegModelParam());
    // Here the size selects the model archive, not the input shapes. With any other size the
    // section is still written, from the default parameters.
    if (size == "big" || size == "small")
        AlgoConfigs::GenInferParamByDevice(PathToWide(configFile.filename()), algoParam,
                                           size == "big" ? m_bigArchive : m_smallArchive, cacheDir, param);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, configFile, m_net.Model().sectionName, param);
}
