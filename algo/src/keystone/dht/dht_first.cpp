/*
 * Loads the backbone network and prepares the buffers the later stages fill. Either Init reads its
 * settings, refuses TensorRT and hands over to LoadEngine, which starts the engine, reads the
 * tensor shapes and sizes the shared vote buffers from them. Process then runs one picture per
 * call and passes the engine's output pointers on, so a successful Init has to come first.
 * WriteBaseInferConfig works without an engine and can be called on a freshly constructed object.
 */
#include "keystone/dht/dht_first.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "keystone/dht/extension_library.h"
#include "keystone/dht/tensor_lists.h"
#include "module/network_wrapper.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_infer_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kInferTensorRt = 3;

} // namespace

InferModelParam DHTFirstModelParam() {
    // The last triple holds the reciprocals of the deviations, not the deviations themselves: 1 /
    // 0.229 = 4.3668, 1 / 0.224 = 4.4643 and 1 / 0.225 = 4.4444. Replacement values must be given
    // in the same form.
    return InferModelParam(1, 1, true, {0.485f, 0.456f, 0.406f}, {4.3668f, 4.4643f, 4.4444f});
}

DHTFirst::DHTFirst(const _LogParam& logParam) : m_logParam(logParam), m_inferParam(DHTFirstModelParam()) {}

DHTFirst::DHTFirst() : m_inferParam(DHTFirstModelParam()) {}

DHTFirst::~DHTFirst() = default;

bool DHTFirst::Init(const KstParam& param, DHTData& data) {
    ALGO_LOGI << "DHTFirst Init start.";
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    _InferenceParam copy = param.inferenceParam;
    m_useOpenCL = copy.useOpenCL;
    m_inferenceType = copy.inferenceType;
    if (m_inferenceType == kInferTensorRt) {
        ALGO_LOGE << "DHT trt not supported.";
        return false;
    }
    // These five pre-processing fields replace the record's, because the same record also serves
    // the line head. The remaining modelParam settings stay as the record gives them.
    const InferModelParam own = DHTFirstModelParam();
    copy.modelParam.colorType = own.colorType;
    copy.modelParam.scaleType = own.scaleType;
    copy.modelParam.isScale255 = own.isScale255;
    copy.modelParam.means = own.means;
    copy.modelParam.stds = own.stds;
    m_inferParam = copy;
    if (!LoadEngine(data))
        return false;
    ALGO_LOGI << "DHTFirst Init end.";
    return true;
}

bool DHTFirst::Init(const fs::path& configFile, const std::string& section, DHTData& data) {
    ALGO_LOGI << "DHTFirst Init start with: " << PathToUtf8(configFile);
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    if (!m_engine->ReadInferConfig(configFile, section, m_inferParam)) {
        ALGO_LOGE << "ReadInferConfig failed.";
        return false;
    }
    m_useOpenCL = m_inferParam.useOpenCL;
    m_inferenceType = m_inferParam.inferenceType;
    if (m_inferenceType == kInferTensorRt) {
        ALGO_LOGE << "DHT trt not supported.";
        return false;
    }
    if (!LoadEngine(data))
        return false;
    ALGO_LOGI << "DHTFirst Init end with: " << PathToUtf8(configFile);
    return true;
}

// The library path is checked before the engine sees the parameters, since Init receives it with
// them. For OpenCV DNN the input shape is set next, so that DHTInit afterwards queries shapes
// belonging to a 1 x 3 x 256 x 256 input.
bool DHTFirst::LoadEngine(DHTData& data) {
    KeepExtensionInAppFolder(m_inferParam);
    if (!m_engine->Init(m_inferParam, m_modelName)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    if (m_inferenceType == kInferOpenCVDnn && !m_engine->SetDynamicInputShapes(m_dynamicShapes, m_inputNames)) {
        ALGO_LOGE << "GetDynamicOutputShapes failed.";
        return false;
    }
    if (!DHTInit(data)) {
        ALGO_LOGE << "DHTInit failed.";
        return false;
    }
    return true;
}

bool DHTFirst::DHTInit(DHTData& data) {
    if (!GetInputInfo()) {
        ALGO_LOGE << "GetInputInfo failed.";
        return false;
    }
    GetOutputInfo();
    if (!m_engine->SetPreNames(m_preNames)) {
        ALGO_LOGE << "SetPreNames failed.";
        return false;
    }
    if (!DHTInputInit(data)) {
        ALGO_LOGE << "DHTInputInit failed.";
        return false;
    }
    return true;
}

bool DHTFirst::GetInputInfo() {
    const TensorShapeMap inputs = m_engine->GetInputNameWithShapes();
    ListTensors(inputs, m_inputNames, m_inputShapes);
    // The size is looked up by the name "x" instead of by position, so further inputs or another
    // order do not matter. Dimensions are batch, channels, height, width, hence index 3 for the
    // width and 2 for the height.
    const auto found = inputs.find(m_preNames[0]);
    if (found == inputs.end()) {
        ALGO_LOGE << m_preNames[0] << "'s shape not found.";
        return false;
    }
    if (found->second.size() < 4) {
        ALGO_LOGE << m_preNames[0] << "'s shape error.";
        return false;
    }
    m_inputWidth = static_cast<int32_t>(found->second[3]);
    m_inputHeight = static_cast<int32_t>(found->second[2]);
    return true;
}

void DHTFirst::GetOutputInfo() {
    ListTensors(m_engine->GetOutputNameWithShapes(), m_outputNames, m_outputShapes);
}

bool DHTFirst::DHTInputInit(DHTData& data) {
    data.netWidth = m_inputWidth;
    data.netHeight = m_inputHeight;
    // Cleared first because the loop appends: a repeated Init would otherwise leave two sets of
    // entries.
    data.firstNames.clear();
    data.firstSizes.clear();
    data.firstShapes.clear();
    for (size_t i = 0; i < m_outputNames.size(); ++i) {
        data.firstSizes.push_back(StageElementCount(m_outputShapes[i]));
        data.firstNames.push_back(m_outputNames[i]);
        data.firstShapes.push_back(m_outputShapes[i]);
    }
    data.houghMaps.clear();
    data.houghShapes = m_outputShapes;
    for (std::vector<int32_t>& shape : data.houghShapes) {
        // A dimension that is unknown or empty would give a vote buffer of no size.
        if (shape.size() != 4 || StageElementCount(shape) <= 0) {
            ALGO_LOGE << "Oputput shape error.";
            return false;
        }
        // Turns a feature map's shape into that of its vote buffer: 256 angle rows and four
        // distance bins per feature column. A map of {1, 32, 64, 64} becomes {1, 32, 256, 256},
        // which takes 2097152 floats.
        shape[2] = 256;
        shape[3] *= 4;
        data.houghMaps.emplace_back(static_cast<size_t>(StageElementCount(shape)), 0.f);
    }
    return true;
}

bool DHTFirst::Process(const InferImage& picture, std::map<std::string, float*>& outputs) {
    if (!m_engine || !m_engine->Process(picture)) {
        ALGO_LOGE << "DHTFirst Process failed.";
        return false;
    }
    // Hands over pointers, not copies of the values. After a failed run the caller's map keeps its
    // former content.
    outputs = m_engine->GetInferResults();
    return true;
}

bool DHTFirst::WriteBaseInferConfig(const _AlgoParam& algoParam, const fs::path& configFile, const fs::path& cacheDir) {
    // Works on a copy, so the device values and library path written to the file do not change
    // this object's own settings.
    _InferenceParam param = m_inferParam;
    param.vinoParam.customLibPath = ExtensionLibraryPath(algoParam.appPath);
    AlgoConfigs::GenInferParamByDevice(PathToWide(configFile.filename()), algoParam, PathToWide(m_modelArchive),
                                       cacheDir, param);
    return TQInferEngine::WriteInferConfig(algoParam.appPath, configFile, m_sectionName, param);
}
