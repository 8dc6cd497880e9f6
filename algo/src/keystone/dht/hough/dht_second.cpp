/*
 * Turns the backbone's feature maps into Hough maps, either by voting on the CPU or by running a
 * network on the inference engine. Both Init overloads store the inference type and build the back
 * end it needs; Process then repeats the OnCpu test on every call, so an Init must have succeeded
 * first. Each back end checks the sizes in DHTData before it touches a buffer, and publishes its
 * result as name-to-pointer entries plus element counts. On the CPU path those pointers lead into
 * data.houghMaps, so they hold only while that record lives and its maps are not resized.
 */
#include "keystone/dht/hough/dht_second.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "keystone/dht/extension_library.h"
#include "keystone/dht/hough/voting_network_seam.h"
#include "keystone/dht/tensor_lists.h"
#include "module/network_wrapper.h"
#include "tqalgo/tq_infer_engine.h"

#include <opencv2/core.hpp>

namespace fs = std::filesystem;

// Works on its own copy of the name, left to right: "feature1_feature2" becomes "hough1_feature2",
// then "hough1_hough2". A name without the word comes back unchanged.
std::string HoughNameOf(std::string name) {
    const std::string from = "feature";
    const std::string to = "hough";
    // The next search starts behind the inserted text, here at 0 + 5, so replaced characters are
    // not scanned again and the loop must end.
    for (size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
        name.replace(at, from.size(), to);
    return name;
}

DHTSecond::DHTSecond(const _LogParam& logParam) : m_logParam(logParam) {}

DHTSecond::~DHTSecond() = default;

bool DHTSecond::Init(const KstParam& param) {
    ALGO_LOGI << "DHTSecond Init start.";
    const _InferenceParam copy = param.inferenceParam;
    m_useOpenCL = copy.useOpenCL;
    m_inferenceType = copy.inferenceType;
    // The CPU path returns before an engine is made, so m_engine is not set up here.
    if (OnCpu()) {
        m_cpuHough = std::make_shared<CpuHough>();
        ALGO_LOGI << "Init success.";
        ALGO_LOGI << "DHTSecond Init end.";
        return true;
    }
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    if (!InitNetwork(copy))
        return false;
    ALGO_LOGI << "DHTSecond Init end.";
    return true;
}

bool DHTSecond::Init(const fs::path& configFile, const std::string& section) {
    ALGO_LOGI << "DHTSecond Init start with: " << PathToUtf8(configFile);
    // This engine serves to read the settings; the inference type, and with it the choice of back
    // end, is not known before that.
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    _InferenceParam param;
    if (!m_engine->ReadInferConfig(configFile, section, param)) {
        ALGO_LOGE << "ReadInferConfig failed.";
        return false;
    }
    m_useOpenCL = param.useOpenCL;
    m_inferenceType = param.inferenceType;
    if (OnCpu()) {
        m_cpuHough = std::make_shared<CpuHough>();
        ALGO_LOGI << "DHTSecond Init end with: " << PathToUtf8(configFile);
        return true;
    }
    // The network gets a fresh engine instead of the one that read the section. On the CPU path
    // above, the reading engine stays in m_engine, but CPUProcess does not use it.
    m_engine = std::make_shared<TQInferEngine>(m_logParam);
    if (!InitNetwork(param))
        return false;
    ALGO_LOGI << "DHTSecond Init end with: " << PathToUtf8(configFile);
    return true;
}

// Needs m_engine to exist already. The two adjusting calls work on a private copy, so the caller's
// record keeps its values, and both must run before the engine's Init, which takes the settings.
// The adapter comes second and therefore sees what KeepExtensionInAppFolder left.
bool DHTSecond::InitNetwork(const _InferenceParam& param) {
    _InferenceParam copy = param;
    KeepExtensionInAppFolder(copy);
    AdaptVotingNetworkParam(copy);
    if (!m_engine->Init(copy, m_modelName)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    ALGO_LOGI << "Init success.";
    if (!DHTInit()) {
        ALGO_LOGE << "DHTInit failed.";
        return false;
    }
    ALGO_LOGI << "DHTInit success.";
    return true;
}

// Runs after the engine's Init, because the tensor lists are asked from the engine.
bool DHTSecond::DHTInit() {
    GetInputInfo();
    GetOutputInfo();
    if (!m_engine->SetPreNames(m_preNames)) {
        ALGO_LOGE << "SetPreNames failed.";
        return false;
    }
    return true;
}

void DHTSecond::GetInputInfo() {
    ListTensors(m_engine->GetInputNameWithShapes(), m_inputNames, m_inputShapes);
}

// Names, shapes and sizes stay parallel, so one index means the same tensor in all three;
// GPUProcess relies on this when it publishes the sizes.
void DHTSecond::GetOutputInfo() {
    ListTensors(m_engine->GetOutputNameWithShapes(), m_outputNames, m_outputShapes, &m_outputSizes);
}

bool DHTSecond::Process(const std::map<std::string, float*>& first, std::map<std::string, float*>& second,
                        DHTData& data) {
    if (OnCpu()) {
        if (!CPUProcess(first, second, data)) {
            ALGO_LOGE << "CPUProcess failed.";
            return false;
        }
        return true;
    }
    if (!GPUProcess(first, second, data)) {
        ALGO_LOGE << "GPUProcess failed.";
        return false;
    }
    return true;
}

// Besides the counts, every backbone buffer must hold what its shape says and every
// vote buffer what its Hough shape says: the voting indexes by the shapes.
bool DHTSecond::CountsMatch(const std::map<std::string, float*>& first, const DHTData& data) const {
    const size_t m = first.size();
    // The number of incoming maps is the yardstick. Once all five lists have that length, the
    // loops here and in both back ends can use one index for them.
    if (data.firstSizes.size() != m || data.firstShapes.size() != m || data.houghMaps.size() != m ||
        data.houghShapes.size() != m || data.firstNames.size() != m) {
        ALGO_LOGE << "firstDataWithNames's ize not match with dht result size.";
        return false;
    }
    // For example, a feature shape of {1, 16, 120, 160} must come with a size of 307200, and a
    // Hough buffer must hold exactly the product of its own four dimensions.
    for (size_t i = 0; i < m; ++i) {
        if (data.firstShapes[i].size() != 4 || data.houghShapes[i].size() != 4 ||
            StageElementCount(data.firstShapes[i]) != data.firstSizes[i] ||
            StageElementCount(data.houghShapes[i]) != static_cast<int64_t>(data.houghMaps[i].size())) {
            ALGO_LOGE << data.firstNames[i] << "'s sizes do not match its shapes.";
            return false;
        }
    }
    return true;
}

bool DHTSecond::CPUProcess(const std::map<std::string, float*>& first, std::map<std::string, float*>& second,
                           DHTData& data) {
    // Clearing comes before the check, so a refused call leaves zeros rather than the votes of the
    // previous frame.
    for (std::vector<float>& map : data.houghMaps)
        std::fill(map.begin(), map.end(), 0.f);
    if (!CountsMatch(first, data))
        return false;
    // The names are derived once and stay in the caller's record for later frames; a list that is
    // already filled is kept.
    if (data.houghNames.empty())
        for (const std::string& name : data.firstNames)
            data.houghNames.push_back(HoughNameOf(name));
    if (data.firstNames.empty())
        return true;
    if (!m_cpuHough)
        m_cpuHough = std::make_shared<CpuHough>();
    for (size_t i = 0; i < data.firstNames.size(); ++i) {
        // One missing or null map fails the whole call, yet the maps voted before it stay
        // published in second.
        const auto found = first.find(data.firstNames[i]);
        if (found == first.end() || !found->second) {
            ALGO_LOGE << data.firstNames[i] << "'s data not found.";
            return false;
        }
        // The raw pointer carries no length. CountsMatch has tied firstSizes to the shape, but the
        // caller must make sure the buffer really holds that many floats.
        const std::vector<float> features(found->second, found->second + data.firstSizes[i]);
        const std::vector<int> shape(data.firstShapes[i].begin(), data.firstShapes[i].end());
        // cv::Size takes the width first, hence index 3 before index 2: {1, 16, 180, 200} gives a
        // size 200 wide and 180 high.
        const cv::Size houghSize(data.houghShapes[i][3], data.houghShapes[i][2]);
        if (!m_cpuHough->HoughTransformFast(features, shape, data.houghMaps[i], houghSize)) {
            ALGO_LOGE << "CPU HoughTransformFast failed.";
            return false;
        }
        // No copy is made: the entry points into the vector. Entries under other names stay in
        // second, whereas GPUProcess replaces the whole map.
        second[data.houghNames[i]] = data.houghMaps[i].data();
        data.houghSizesWithNames[data.houghNames[i]] = static_cast<int64_t>(data.houghMaps[i].size());
    }
    return true;
}

bool DHTSecond::GPUProcess(const std::map<std::string, float*>& first, std::map<std::string, float*>& second,
                           DHTData& data) {
    if (!CountsMatch(first, data))
        return false;
    InferImageMap inputs;
    for (size_t i = 0; i < data.firstNames.size(); ++i) {
        const auto found = first.find(data.firstNames[i]);
        if (found == first.end() || !found->second) {
            ALGO_LOGE << data.firstNames[i] << "'s data not found.";
            return false;
        }
        const std::vector<int> dims(data.firstShapes[i].begin(), data.firstShapes[i].end());
        // The matrix is only a header over the caller's floats, so the buffer must stay alive
        // until ProcessMultiInputs returns.
        inputs.emplace(data.firstNames[i], cv::Mat(static_cast<int>(dims.size()), dims.data(), CV_32F, found->second));
    }
    if (!m_engine || !m_engine->ProcessMultiInputs(inputs)) {
        ALGO_LOGE << "TqHough inference failed.";
        return false;
    }
    // The results carry the engine's own output names, not those of HoughNameOf, and the sizes are
    // those listed at Init. data.houghMaps had to pass the size check but is not written here.
    second = m_engine->GetInferResults();
    data.houghSizesWithNames.clear();
    for (size_t i = 0; i < m_outputNames.size(); ++i)
        data.houghSizesWithNames[m_outputNames[i]] = m_outputSizes[i];
    return true;
}
