/*
 * Runs the line head on the Hough maps and passes its three outputs to LinesToCorners. Init starts
 * the engine, then LoadEngine records the input sizes and output shapes that Process relies on for
 * every frame. Process checks each map against those sizes, wraps it without copying, runs the
 * network and fetches fresh result pointers. The caller must have filled houghSizesWithNames in
 * DHTData before that, or the frame is refused.
 */
#include "keystone/dht/dht_third.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "keystone/dht/dht_lines.h"
#include "keystone/dht/extension_library.h"
#include "keystone/dht/tensor_lists.h"
#include "tqalgo/tq_infer_engine.h"

#include <opencv2/core.hpp>

namespace fs = std::filesystem;

DHTThird::DHTThird(const _LogParam& logParam) : m_logParam(logParam) {}

DHTThird::~DHTThird() = default;

bool DHTThird::Init(const KstParam& param) {
    ALGO_LOGI << "DHTThird Init start.";
    _InferenceParam copy = param.inferenceParam;
    m_useOpenCL = copy.useOpenCL;
    m_inferenceType = copy.inferenceType;
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    // Done on the local copy and before the engine's Init, which receives the library path with
    // the other settings. The caller's record stays unchanged.
    KeepExtensionInAppFolder(copy);
    if (!m_engine->Init(copy, m_modelName)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    if (!LoadEngine())
        return false;
    // The threshold is checked before it is stored, so a rejected value leaves the previous one in
    // place. By then the engine is already loaded, yet Init still reports failure.
    if (!CheckThreshold(param.detThreshold))
        return false;
    m_detThreshold = param.detThreshold;
    ALGO_LOGI << "detThreshold is: " << m_detThreshold;
    ALGO_LOGI << "DHTThird Init end.";
    return true;
}

// The threshold comes from the caller, not from the configuration section, which supplies the
// engine settings alone.
bool DHTThird::Init(const fs::path& configFile, const std::string& section, const float& detThreshold) {
    ALGO_LOGI << "DHTThird Init start with: " << PathToUtf8(configFile);
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    _InferenceParam param;
    if (!m_engine->ReadInferConfig(configFile, section, param)) {
        ALGO_LOGE << "ReadInferConfig failed.";
        return false;
    }
    m_useOpenCL = param.useOpenCL;
    m_inferenceType = param.inferenceType;
    KeepExtensionInAppFolder(param);
    if (!m_engine->Init(param, m_modelName)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    if (!LoadEngine())
        return false;
    m_detThreshold = detThreshold;
    if (!CheckThreshold(detThreshold))
        return false;
    ALGO_LOGI << "detThreshold is: " << detThreshold;
    ALGO_LOGI << "DHTThird Init end with: " << PathToUtf8(configFile);
    return true;
}

bool DHTThird::CheckThreshold(float threshold) {
    // Both ends are accepted: 0 lets through any peak that is not negative, 1 asks for a peak of
    // at least 1.
    if (threshold < 0 || threshold > 1) {
        ALGO_LOGE << "detThreshold error: " << threshold;
        return false;
    }
    return true;
}

bool DHTThird::LoadEngine() {
    // The fixed input shapes are given to OpenCV DNN only, and before AlgoInit, which reads the
    // tensor shapes back from the engine.
    if (m_inferenceType == kInferOpenCVDnn && !m_engine->SetDynamicInputShapes(m_dynamicInputShapes, m_inputNames)) {
        ALGO_LOGE << "GetDynamicOutputShapes failed.";
        return false;
    }
    if (!AlgoInit()) {
        ALGO_LOGE << "AlgoInit failed.";
        return false;
    }
    ALGO_LOGI << "AlgoInit success.";
    return true;
}

bool DHTThird::AlgoInit() {
    GetInputInfo();
    if (!GetOutputInfo()) {
        ALGO_LOGE << "GetOutputInfo failed.";
        return false;
    }
    if (!m_engine->SetPreNames(m_preNames)) {
        ALGO_LOGE << "SetPreNames failed.";
        return false;
    }
    return true;
}

void DHTThird::GetInputInfo() {
    // Names, shapes and sizes are used by Process under one index, so they have to be refreshed
    // together.
    ListTensors(m_engine->GetInputNameWithShapes(), m_inputNames, m_inputShapes, &m_inputSizes);
}

bool DHTThird::GetOutputInfo() {
    const TensorShapeMap outputs = m_engine->GetOutputNameWithShapes();
    ListTensors(outputs, m_outputNames, m_outputShapes);
    const auto heatmap = outputs.find(m_heatmapName);
    if (heatmap == outputs.end()) {
        ALGO_LOGE << m_heatmapName << "'s shape not found.";
        return false;
    }
    m_heatmapShape.assign(heatmap->second.begin(), heatmap->second.end());
    // LinesToCorners takes planes, rows and columns from positions 1 to 3. Another rank is refused
    // here, at start-up, since there it would silently produce no heatmaps and thus no corners.
    if (m_heatmapShape.size() != 4) {
        ALGO_LOGE << m_heatmapName << "'s shape error.";
        return false;
    }
    const auto coords = outputs.find(m_coordsName);
    if (coords == outputs.end()) {
        ALGO_LOGE << m_coordsName << "'s shape not found.";
        return false;
    }
    for (const int64_t dim : coords->second)
        m_coordsCount *= dim;
    const auto coordsVar = outputs.find(m_coordsVarName);
    if (coordsVar == outputs.end()) {
        ALGO_LOGE << m_coordsVarName << "'s shape not found.";
        return false;
    }
    for (const int64_t dim : coordsVar->second)
        m_coordsVarCount *= dim;
    return true;
}

// True means that the inference ran, not that a keystone was found: a rejected frame shows as
// empty data.corners. Init must have succeeded, as the sizes and shapes indexed here are filled
// there.
bool DHTThird::Process(const std::map<std::string, float*>& second, DHTData& data) {
    InferImageMap inputs;
    for (size_t i = 0; i < m_inputNames.size(); ++i) {
        const auto found = second.find(m_inputNames[i]);
        if (found == second.end() || !found->second) {
            ALGO_LOGE << m_inputNames[i] << "'s hough map not found.";
            return false;
        }
        // The map is wrapped by the network's shape: it must hold at least that much.
        const auto size = data.houghSizesWithNames.find(m_inputNames[i]);
        // A larger buffer is accepted, a smaller one is not. An input of {1, 32, 256, 64} needs
        // 524288 values. Sizes of 0 or less are refused, because an unresolved dimension gives no
        // bound to check against.
        if (size == data.houghSizesWithNames.end() || size->second < m_inputSizes[i] || m_inputSizes[i] <= 0) {
            ALGO_LOGE << m_inputNames[i] << "'s size does not match the network input.";
            return false;
        }
        const std::vector<int> dims(m_inputShapes[i].begin(), m_inputShapes[i].end());
        // The matrix is a header over the caller's buffer, so the Hough maps must stay alive and
        // unchanged until the inference below returns.
        inputs.emplace(m_inputNames[i], cv::Mat(static_cast<int>(dims.size()), dims.data(), CV_32F, found->second));
    }
    if (!m_engine || !m_engine->ProcessMultiInputs(inputs)) {
        ALGO_LOGE << "dht_third inference failed.";
        return false;
    }
    // Fetched anew after each inference, so that the pointers belong to this frame's results and
    // not to an earlier run.
    if (!GetOutData()) {
        ALGO_LOGE << "GetOutData failed.";
        return false;
    }
    LineHeadOutputs outputs;
    outputs.heatmaps = m_heatmapData;
    outputs.heatmapShape = m_heatmapShape;
    outputs.coords = m_coordsData;
    outputs.coordsCount = m_coordsCount;
    outputs.coordsVar = m_coordsVarData;
    outputs.coordsVarCount = m_coordsVarCount;
    LinesToCorners(outputs, m_detThreshold, data);
    return true;
}

bool DHTThird::GetOutData() {
    const InferResultMap results = m_engine->GetInferResults();
    // Pairs each output name with the member that receives its pointer, so the three lookups share
    // one loop. If a name is missing, members earlier in the list have already been updated.
    const std::pair<const std::string*, const float**> wanted[] = {
        {&m_heatmapName, &m_heatmapData}, {&m_coordsName, &m_coordsData}, {&m_coordsVarName, &m_coordsVarData}};
    for (const auto& [name, data] : wanted) {
        const auto found = results.find(*name);
        if (found == results.end()) {
            ALGO_LOGE << *name << "'s out not found.";
            return false;
        }
        *data = found->second;
    }
    return true;
}
