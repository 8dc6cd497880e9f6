/*
 * Runs the matting network frame by frame and turns its alpha into the person mask. Both Init
 * overloads hand RvmInit to the network wrapper; it reads tensor names and shapes from the engine,
 * checks that they fit together and fills m_inputs with zero states. RvmProcess then puts the
 * frame into that map, runs the network, collects the output pointers, builds the mask and, last
 * of all, makes the state outputs the next inputs. Inputs and outputs are paired by their index in
 * name order, not by name: the states are inputs 0 to 3 and outputs 1 to 4, the frame is input 4
 * and the alpha output 0.
 */
#include "bkg/rvm.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

#include <opencv2/imgproc.hpp>

#include <utility>
#include <variant>

namespace {

NetworkModel RvmModel() {
    NetworkModel model;
    model.className = "Rvm";
    model.modelName = "TQBkgSeg";
    model.sectionName = "BkgSegModelParam";
    model.modelFile = "models/bkg/TQBkgSeg.edat";
    model.inputName = "src";
    model.runsOnDnn = false;
    model.runFailure = "Rvm ProcessMultiInputs failed.";
    model.dnnRefusal = "Rvm DNN inference is not supported.";
    model.fileInitText = "Rvm init";
    return model;
}

// RGB scaled to 0..1, stretched onto the input, fp32.
InferModelParam RvmModelParam() {
    InferModelParam param(2, 1, true, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    param.precision = "fp32";
    return param;
}

const std::map<std::string, int>& PrecisionTypes() {
    static const std::map<std::string, int> types{{"fp32", CV_32FC3}, {"fp16", CV_16FC3}};
    return types;
}

// The engine reports int64_t sizes, while cv::Mat's constructor for many dimensions takes int.
std::vector<int> ToInt(const std::vector<int64_t>& shape) {
    return std::vector<int>(shape.begin(), shape.end());
}

// The engine's tensors in name order, and the width and height of the one named key.
bool TakeShapes(const TensorShapeMap& shapes, const std::string& key, const char* tag, std::vector<std::string>& names,
                std::vector<std::vector<int>>& list, int& width, int& height) {
    names.clear();
    list.clear();
    for (const auto& [name, shape] : shapes) {
        names.push_back(name);
        list.push_back(ToInt(shape));
    }
    const auto found = shapes.find(key);
    if (found == shapes.end()) {
        ALGO_LOG_TAG(plog::error, tag) << key << "'s shape not found.";
        return false;
    }
    if (found->second.size() < 4) {
        ALGO_LOG_TAG(plog::error, tag) << key << "'s shape error.";
        return false;
    }
    // The shape is read as batch, channels, height, width: {1, 3, 189, 336} gives width 336 and
    // height 189.
    width = static_cast<int>(found->second[3]);
    height = static_cast<int>(found->second[2]);
    return true;
}

// The number of elements in a tensor: {1, 16, 95, 168} gives 255360. An empty shape or a dimension
// of zero or less gives 0, which lets RvmInputInit refuse a state whose size is not fixed.
size_t Count(const std::vector<int>& shape) {
    size_t count = shape.empty() ? 0 : 1;
    for (const int dim : shape)
        count *= dim > 0 ? static_cast<size_t>(dim) : 0;
    return count;
}

} // namespace

// With fp16, convertTo allocates floats of the mask's own. With fp32 the mask starts as a header
// over alpha, and when the sizes match, the resize leaves it there and the thresholds write into
// that buffer. So alpha must be writable and must outlive the mask.
void AlphaToMask(const float* alpha, cv::Size alphaSize, bool fp16, cv::Size frameSize, bool onDevice, SegMask& mask) {
    void* const data = const_cast<float*>(alpha);
    if (fp16)
        cv::Mat(alphaSize, CV_16FC1, data).convertTo(mask.mask, CV_32F);
    else
        mask.mask = cv::Mat(alphaSize, CV_32FC1, data);
    if (onDevice) {
        mask.mask.copyTo(mask.maskGpu);
        cv::resize(mask.maskGpu, mask.maskGpu, frameSize, 0, 0, cv::INTER_LINEAR);
        cv::threshold(mask.maskGpu, mask.maskGpu, 0, 0, cv::THRESH_TOZERO);
        cv::threshold(mask.maskGpu, mask.maskGpu, 1, 1, cv::THRESH_TRUNC);
        // The host copy is filled as well, since callers take the mask's size from it and the
        // optical flow path stores it.
        mask.maskGpu.copyTo(mask.mask);
        return;
    }
    cv::resize(mask.mask, mask.mask, frameSize, 0, 0, cv::INTER_LINEAR);
    // The two thresholds clamp the values: the first turns those not above 0 into 0, the second
    // cuts those above 1 down to 1. So -0.02 becomes 0, 0.4 stays and 1.03 becomes 1.
    cv::threshold(mask.mask, mask.mask, 0, 0, cv::THRESH_TOZERO);
    cv::threshold(mask.mask, mask.mask, 1, 1, cv::THRESH_TRUNC);
}

// The state sizes follow from the size of src by halving and rounding up: heights 189, 95, 48, 24,
// 12 and widths 336, 168, 84, 42, 21. A new src size needs all four states recomputed, here and in
// the small set.
const std::map<std::string, std::vector<int32_t>>& RvmBigShapes() {
    static const std::map<std::string, std::vector<int32_t>> shapes{{"src", {1, 3, 189, 336}},
                                                                    {"r1i", {1, 16, 95, 168}},
                                                                    {"r2i", {1, 20, 48, 84}},
                                                                    {"r3i", {1, 40, 24, 42}},
                                                                    {"r4i", {1, 64, 12, 21}}};
    return shapes;
}

const std::map<std::string, std::vector<int32_t>>& RvmSmallShapes() {
    static const std::map<std::string, std::vector<int32_t>> shapes{{"src", {1, 3, 135, 240}},
                                                                    {"r1i", {1, 16, 68, 120}},
                                                                    {"r2i", {1, 20, 34, 60}},
                                                                    {"r3i", {1, 40, 17, 30}},
                                                                    {"r4i", {1, 64, 9, 15}}};
    return shapes;
}

Rvm::Rvm(const _LogParam& logParam) : m_net(RvmModel(), RvmModelParam(), logParam) {}

Rvm::Rvm() : m_net(RvmModel(), RvmModelParam(), _LogParam{}) {}

bool Rvm::Init(const BkgParam& param) {
    const InferModelParam own = RvmModelParam();
    // Overwrites four settings of the model parameters it is given with the network's own,
    // whatever the caller chose. It holds own by reference, so it is valid only during this call.
    // The overload for a file passes no such callback.
    const auto ownPreprocess = [&own](InferModelParam& model) {
        model.colorType = own.colorType;
        model.scaleType = own.scaleType;
        model.isScale255 = own.isScale255;
        model.precision = own.precision;
    };
    return m_net.InitFromParam(param.inferenceParam, ownPreprocess, {{}, [this] { return RvmInit(); }, "RvmInit"});
}

bool Rvm::Init(const std::filesystem::path& configFile) {
    return m_net.InitFromFile(configFile, {{}, [this] { return RvmInit(); }, "RvmInit"});
}

// The order matters: RvmInputInit needs the names and shapes that the two readers store. Clearing
// m_inputs first means that a failed initialisation leaves no entry for the frame, and RvmProcess
// then refuses to run.
bool Rvm::RvmInit() {
    m_inputs.clear();
    if (!GetInputShape()) {
        ALGO_LOGE << "GetInputShape failed.";
        return false;
    }
    if (!GetOutputShape()) {
        ALGO_LOGE << "GetOutputShape failed.";
        return false;
    }
    if (!m_net.Engine()->SetPreNames(m_preNames)) {
        ALGO_LOGE << "SetPreNames failed.";
        return false;
    }
    if (!RvmInputInit()) {
        ALGO_LOGE << "RvmInputInit failed.";
        return false;
    }
    return true;
}

bool Rvm::GetInputShape() {
    return TakeShapes(m_net.Engine()->GetInputNameWithShapes(), m_preNames.front(), "Rvm::GetInputShape", m_inputNames,
                      m_inputShapes, m_inputWidth, m_inputHeight);
}

bool Rvm::GetOutputShape() {
    return TakeShapes(m_net.Engine()->GetOutputNameWithShapes(), m_alphaName, "Rvm::GetOutputShape", m_outputNames,
                      m_outputShapes, m_alphaWidth, m_alphaHeight);
}

// Anything other than "fp16" counts as fp32 here; RvmInputInit is what turns unknown precision
// names away.
int Rvm::ElementType() const {
    return m_net.InferParam().modelParam.precision == "fp16" ? CV_16F : CV_32F;
}

bool Rvm::RvmInputInit() {
    m_inputs.clear();
    if (m_inputShapes.size() != 5 || m_inputNames.size() != 5) {
        ALGO_LOGE << "inputShapes or inputNames size error.";
        return false;
    }
    // Each frame's state outputs become the next frame's state inputs as views, so a
    // network whose outputs do not line up with its state inputs is refused here
    // rather than failing, or reading past a buffer, on every frame.
    bool outputsFit = m_outputShapes.size() == 5 && m_outputNames.front() == m_alphaName;
    // Output k is compared with input k - 1 because the alpha takes the first place among the
    // outputs. Only element counts are compared, so a state of another layout but equal count
    // passes.
    for (size_t k = 1; outputsFit && k < 5; ++k)
        outputsFit = Count(m_outputShapes[k]) == Count(m_inputShapes[k - 1]) && Count(m_inputShapes[k - 1]) > 0;
    if (!outputsFit) {
        ALGO_LOGE << "inputShapes or outData size error.";
        return false;
    }
    const std::string& precision = m_net.InferParam().modelParam.precision;
    if (!PrecisionTypes().count(precision)) {
        ALGO_LOGE << precision << " is not a valid precision";
        return false;
    }
    const int type = ElementType();
    ALGO_LOGW << (type == CV_16F ? "Precision: fp16." : "Precision: fp32.");
    // Zero states stand for having no earlier frame. They are replaced after the first successful
    // run and come back only with a new initialisation.
    for (size_t k = 0; k < 4; ++k)
        m_recurrentState[k] = cv::Mat(m_inputShapes[k], type, cv::Scalar(0));
    m_srcPlaceholder = cv::Mat(m_inputShapes[4], type, cv::Scalar(0));
    for (size_t k = 0; k < 4; ++k)
        m_inputs[m_inputNames[k]] = m_recurrentState[k];
    // This entry only has to exist, so that RvmProcess finds the key; its picture is replaced by
    // the frame before each run.
    m_inputs[m_inputNames[4]] = m_srcPlaceholder;
    return true;
}

bool Rvm::RvmProcess(const cv::Mat& frame, const _ReplaceParam& param, SegMask& mask) {
    return RvmProcess(InferImage(frame), param, mask);
}

bool Rvm::RvmProcess(const cv::UMat& frame, const _ReplaceParam& param, SegMask& mask) {
    return RvmProcess(InferImage(frame), param, mask);
}

// The states advance only as the last step. If the run or the collecting of outputs fails,
// m_inputs still holds the earlier state headers.
bool Rvm::RvmProcess(const InferImage& frame, const _ReplaceParam& param, SegMask& mask) {
    const auto src = m_inputs.find(m_preNames.front());
    if (src == m_inputs.end()) {
        ALGO_LOGE << m_preNames.front() << "'s image not found.";
        return false;
    }
    src->second = frame;
    if (!m_net.RunMultiInputs(m_inputs, "RvmProcess"))
        return false;
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    const cv::Size frameSize = std::visit([](const auto& image) { return image.size(); }, frame);
    PostProcess(frameSize, param, mask);
    if (!UpdateRecurrentState()) {
        ALGO_LOGE << "UpdateRecurrentState failed.";
        return false;
    }
    return true;
}

// Collects the output pointers in the order of m_outputNames, so that index k matches
// m_outputShapes[k]. The pointers are typed float even when the values are fp16; ElementType
// decides how they are read. They belong to the network's results and are not freed here.
bool Rvm::GetOutData() {
    const InferResultMap& results = m_net.Results();
    const auto alpha = results.find(m_alphaName);
    if (alpha == results.end() || !alpha->second) {
        ALGO_LOGE << m_alphaName << "'s out not found.";
        return false;
    }
    m_alphaData = alpha->second;
    m_outputData.clear();
    for (const std::string& name : m_outputNames) {
        const auto found = results.find(name);
        if (found == results.end() || !found->second) {
            ALGO_LOGE << name << "'s out not data found.";
            return false;
        }
        m_outputData.push_back(found->second);
    }
    return true;
}

void Rvm::PostProcess(cv::Size frameSize, const _ReplaceParam& param, SegMask& mask) {
    GetAlphaMask(frameSize, mask);
    // The picture mode shows a hard edge most: pull the mask one pixel inside.
    if (param.mode == 3)
        ErodeMask(mask);
    mask.roi = cv::Rect(0, 0, mask.mask.cols, mask.mask.rows);
}

void Rvm::GetAlphaMask(cv::Size frameSize, SegMask& mask) {
    AlphaToMask(m_alphaData, cv::Size(m_alphaWidth, m_alphaHeight), ElementType() == CV_16F, frameSize,
                m_net.UseOpenCL(), mask);
}

// A 3x3 erosion gives each pixel the lowest value around it. OpenCV's default border value keeps
// pixels outside the picture from counting, so a person touching the frame's edge is not trimmed
// there. On the device path the result is copied back to keep both masks equal.
void Rvm::ErodeMask(SegMask& mask) {
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    if (m_net.UseOpenCL()) {
        cv::erode(mask.maskGpu, mask.maskGpu, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                  cv::morphologyDefaultBorderValue());
        mask.maskGpu.copyTo(mask.mask);
        return;
    }
    cv::erode(mask.mask, mask.mask, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
              cv::morphologyDefaultBorderValue());
}

bool Rvm::UpdateRecurrentState() {
    if (m_inputShapes.size() != 5 || m_outputData.size() != 5) {
        ALGO_LOGE << "inputShapes or outData size error.";
        return false;
    }
    const int type = ElementType();
    for (size_t k = 1; k <= 4; ++k) {
        // This Mat only wraps the output buffer, so the buffer has to stay valid until the next
        // run has read it.
        m_recurrentState[k - 1] = cv::Mat(m_inputShapes[k - 1], type, m_outputData[k]);
        // The erase is needed because emplace leaves an existing key untouched, which would feed
        // the old state again.
        m_inputs.erase(m_inputNames[k - 1]);
        m_inputs.emplace(m_inputNames[k - 1], m_recurrentState[k - 1]);
    }
    return true;
}

// Each preset starts from the network's own settings, so its content depends on
// the device and the size alone.
bool Rvm::WriteBaseInferConfig(const _AlgoParam& algoParam, const std::string& size,
                               const std::filesystem::path& configFile, const std::filesystem::path& cacheDir) {
    _InferenceParam param(RvmModelParam());
    if (size == "big")
        param.modelParam.dynamicShapes = RvmBigShapes();
    else if (size == "small")
        param.modelParam.dynamicShapes = RvmSmallShapes();
    // Both sizes use the same model file and differ only in their input shapes. Any other size
    // keeps the default shapes and is still written.
    AlgoConfigs::GenInferParamByDevice(PathToWide(configFile.filename()), algoParam,
                                       PathToWide(m_net.Model().modelFile), cacheDir, param);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, configFile, m_net.Model().sectionName, param);
}
