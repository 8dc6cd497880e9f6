#include "network_wrapper.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tensor_lookup.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

#include <mutex>
#include <set>
#include <utility>

NetworkWrapper::NetworkWrapper(NetworkModel model, const InferModelParam& preprocess, const _LogParam& logParam)
    : m_model(std::move(model)), m_logParam(logParam), m_inferParam(preprocess) {}

NetworkWrapper::~NetworkWrapper() = default;

const char* NetworkWrapper::Tag(const std::string& method) const {
    static std::mutex mutex;
    static std::set<std::string> tags; // nodes never move, so the texts stay put
    const std::lock_guard lock(mutex);
    return tags.insert(m_model.className + "::" + method).first->c_str();
}

bool NetworkWrapper::InitFromFile(const std::filesystem::path& configFile, const NetworkInitSteps& steps) {
    const char* tag = Tag("Init");
    const std::string initText = m_model.fileInitText.empty() ? m_model.className + " Init" : m_model.fileInitText;
    ALGO_LOG_TAG(plog::info, tag) << initText << " start with: " << PathToUtf8(configFile);
    m_ready = false;
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    if (!m_engine->ReadInferConfig(configFile, m_model.sectionName, m_inferParam)) {
        ALGO_LOG_TAG(plog::error, tag) << "ReadInferConfig failed.";
        return false;
    }
    m_inferenceType = m_inferParam.inferenceType;
    m_useOpenCL = m_inferParam.useOpenCL;
    if (steps.configured)
        steps.configured();
    if (!LoadEngine(steps))
        return false;
    ALGO_LOG_TAG(plog::info, tag) << initText << " end with: " << PathToUtf8(configFile);
    return true;
}

bool NetworkWrapper::InitFromParam(const _InferenceParam& param,
                                   const std::function<void(InferModelParam&)>& ownPreprocess,
                                   const NetworkInitSteps& steps) {
    const char* tag = Tag("Init");
    ALGO_LOG_TAG(plog::info, tag) << m_model.className << " Init start.";
    m_ready = false;
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    _InferenceParam copy = param;
    if (ownPreprocess)
        ownPreprocess(copy.modelParam);
    m_inferParam = copy;
    m_inferenceType = m_inferParam.inferenceType;
    m_useOpenCL = m_inferParam.useOpenCL;
    if (steps.configured)
        steps.configured();
    if (!LoadEngine(steps))
        return false;
    ALGO_LOG_TAG(plog::info, tag) << m_model.className << " Init end.";
    return true;
}

bool NetworkWrapper::LoadEngine(const NetworkInitSteps& steps) {
    const char* tag = Tag("Init");
    const bool onDnn = m_inferenceType == kInferOpenCVDnn;
    if (onDnn && !m_model.runsOnDnn) {
        ALGO_LOG_TAG(plog::error, tag) << m_model.dnnRefusal;
        return false;
    }
    if (!m_engine->Init(m_inferParam, m_model.modelName)) {
        ALGO_LOG_TAG(plog::error, tag) << "Init failed.";
        return false;
    }
    // OpenCV DNN learns its input shapes from the caller, not from the model.
    if (onDnn && !m_engine->SetDynamicInputShapes({{m_model.inputName, m_model.inputShape}}, {m_model.inputName})) {
        ALGO_LOG_TAG(plog::error, tag) << "GetDynamicOutputShapes failed.";
        return false;
    }
    if (steps.prepare && !steps.prepare()) {
        ALGO_LOG_TAG(plog::error, tag) << steps.prepareName << " failed.";
        return false;
    }
    m_ready = true;
    return true;
}

bool NetworkWrapper::GetInputShape() {
    const char* tag = Tag("GetInputShape");
    const TensorShapeMap inputs = m_engine->GetInputNameWithShapes();
    const std::vector<int64_t>* shape = FindTensorShape(inputs, m_model.inputName, tag);
    if (!shape)
        return false;
    // Every reader of the shape takes the height and width from dimensions 2 and 3.
    if (shape->size() != 4) {
        ALGO_LOG_TAG(plog::error, tag) << m_model.inputName << "'s shape size should be 4.";
        return false;
    }
    if ((*shape)[2] <= 0 || (*shape)[3] <= 0) {
        ALGO_LOG_TAG(plog::error, tag) << m_model.inputName << "'s height and width should be positive.";
        return false;
    }
    m_inputShape = *shape;
    return true;
}

bool NetworkWrapper::GetOutputShape(const OutputShapeCheck& check) {
    m_outputShapes.clear();
    const TensorShapeMap outputs = m_engine->GetOutputNameWithShapes();
    for (const std::string& name : m_model.outputNames) {
        const std::vector<int64_t>* shape = FindTensorShape(outputs, name, Tag("GetOutputShape"));
        if (!shape || (check && !check(name, *shape)))
            return false;
        m_outputShapes.push_back(*shape);
    }
    return true;
}

const std::vector<int64_t>& NetworkWrapper::OutputShape(const std::string& name) const {
    static const std::vector<int64_t> none;
    for (size_t i = 0; i < m_outputShapes.size() && i < m_model.outputNames.size(); ++i)
        if (m_model.outputNames[i] == name)
            return m_outputShapes[i];
    return none;
}

bool NetworkWrapper::Run(const InferImage& image, const std::string& runName) {
    if (!m_ready || !m_engine->Process(image)) {
        ALGO_LOG_TAG(plog::error, Tag(runName)) << m_model.runFailure;
        return false;
    }
    m_outputs = m_engine->GetInferResults();
    return true;
}

bool NetworkWrapper::Output(const std::string& name, const std::string& stepName, std::span<const float>& data) const {
    // A name the wrapper does not declare has no known size, so no values are handed out.
    static const std::vector<int64_t> unknown{-1};
    const std::vector<int64_t>& shape = OutputShape(name);
    return FindOutputData(m_outputs, name, shape.empty() ? unknown : shape, Tag(stepName), data);
}

bool NetworkWrapper::RunMultiInputs(const InferImageMap& inputs, const std::string& runName) {
    if (!m_ready || !m_engine->ProcessMultiInputs(inputs)) {
        ALGO_LOG_TAG(plog::error, Tag(runName)) << m_model.runFailure;
        return false;
    }
    m_outputs = m_engine->GetInferResults();
    return true;
}

ScaleParam NetworkWrapper::GetScaleParam() {
    return m_engine ? m_engine->GetScaleParam() : ScaleParam{};
}

bool NetworkWrapper::WriteBasicInferConfig(const _AlgoParam& algoParam, const std::filesystem::path& presetFile,
                                           const std::filesystem::path& cacheDir) {
    AlgoConfigs::GenInferParamByDevice(PathToWide(presetFile.filename()), algoParam, PathToWide(m_model.modelFile),
                                       cacheDir, m_inferParam);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, presetFile, m_model.sectionName, m_inferParam);
}
