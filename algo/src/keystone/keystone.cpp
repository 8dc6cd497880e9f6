/*
 * Finds the keystone corners in a frame: the frame is cropped and resized, the line detector runs
 * on that picture, and its corners are mapped back and ordered. An Init must succeed first, since
 * it creates the detector; the overloads differ in where the settings come from. Each processed
 * frame overwrites m_preInfo and m_corners without a lock, so one object must not process two
 * frames at once.
 */
#include "keystone/keystone.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "keystone/dht/dht.h"
#include "keystone/keystone_module.h"
#include "keystone/kst_configs.h"
#include "keystone/kst_corners.h"
#include "module/single_network_init.h"

#include <opencv2/core/ocl.hpp>

#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInitTag = "Keystone::Init";
constexpr const char* kProcessTag = "Keystone::Process";

} // namespace

Keystone::Keystone(const _LogParam& logParam) : m_logParam(logParam) {
    InitLogFromParam(m_logParam);
    ALGO_LOGI << "Keystone plog init success.";
}

Keystone::Keystone() = default;

Keystone::~Keystone() = default;

// The members are set before the type is checked, so after a refused algoType the object keeps
// that value and ProcessAs refuses frames too.
bool Keystone::Init(const KstParam& param) {
    ALGO_LOGI << "Keystone Init start.";
    m_algoType = param.algoType;
    m_detThreshold = param.detThreshold;
    m_useOpenCL = param.inferenceParam.useOpenCL;
    if (m_algoType != 0) {
        ALGO_LOGE << "AlgoType not support: " << m_algoType;
        return false;
    }
    m_dht = std::make_shared<DHT>(m_logParam);
    if (!m_dht->Init(param)) {
        ALGO_LOGE << "DHTEngine Init failed.";
        return false;
    }
    ALGO_LOGI << "DHTEngine Init success.";
    ALGO_LOGI << "Keystone Init end.";
    return true;
}

bool Keystone::Init(const _AlgoParam& algoParam) {
    fs::path configFile;
    return InitFromBestConfig(*this, algoParam, configFile, kInitTag);
}

bool Keystone::Init(const fs::path& configFile) {
    ALGO_LOGI << "Keystone Init start...";
    fs::path file = configFile;
    if (file.empty()) {
        file = KeystoneFrame().BestConfigPath();
        ALGO_LOGI << "ConfigFile is empty, use best config: " << PathToUtf8(file);
    } else {
        ALGO_LOGI << "ConfigFile is not empty, use input config: " << PathToUtf8(file);
    }
    if (!ReadKstConfig(file)) {
        ALGO_LOGE << "ReadKstConfig failed.";
        return false;
    }
    if (m_algoType != 0) {
        ALGO_LOGE << "AlgoType not support: " << m_algoType;
        return false;
    }
    m_dht = std::make_shared<DHT>(m_logParam);
    // Hands over the values ReadKstConfig has just read, before the detector's Init, which is
    // given only the path.
    m_dht->SetConfigInitParam(m_detThreshold, m_useOpenCL);
    if (!m_dht->Init(file)) {
        ALGO_LOGE << "DHTEngine Init failed.";
        return false;
    }
    ALGO_LOGI << "DHTEngine Init success.";
    ALGO_LOGI << "Keystone Init end with: " << PathToUtf8(file);
    return true;
}

bool Keystone::ReadKstConfig(const fs::path& configFile) {
    std::error_code error;
    // The error_code overload does not throw for a file system error; such an error counts as a
    // missing file.
    if (!fs::exists(configFile, error)) {
        ALGO_LOGE << "ConfigFile not exist: " << PathToUtf8(configFile);
        return false;
    }
    int algoType = 0;
    bool read = false;
    {
        // The reader is a shared instance that remembers its path. The lock spans SetPath and the
        // read, or another object could switch the file in between.
        const std::lock_guard lock(KeystoneFrame().ReaderMutex());
        KstConfigs& reader = KstConfigs::Instance();
        reader.SetPath(configFile);
        read = reader.ReadKstParam(m_detThreshold, m_useOpenCL, algoType);
    }
    if (!read) {
        ALGO_LOGE << "ReadKstParam failed: " << PathToUtf8(configFile);
        return false;
    }
    // Taken over only after a complete read, whereas the threshold and the OpenCL flag are passed
    // by reference and may have changed even when the read failed.
    m_algoType = algoType;
    if (!m_useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        // This only switches OpenCL off; reading a later file with useOpenCL set does not switch
        // it on again here.
        cv::ocl::setUseOpenCL(false);
    }
    return true;
}

// The picture has the frame's own type, so a UMat stays a UMat up to the detector. On failure the
// caller's corners are left as they were.
template <class Image> bool Keystone::ProcessAs(const Image& frame, std::vector<cv::Point2f>& corners) {
    Image picture;
    if (!BaseKstPreProcess(frame, m_netInputSize, picture, m_preInfo)) {
        ALGO_LOG_TAG(plog::error, "Keystone::KstPreProcess") << "BasePreProcess failed.";
        ALGO_LOG_TAG(plog::error, kProcessTag) << "PreProcess failed.";
        return false;
    }
    if (m_algoType != 0) {
        ALGO_LOG_TAG(plog::error, kProcessTag) << "AlgoType not support: " << m_algoType;
        return false;
    }
    std::vector<cv::Point2f> found;
    if (!m_dht || !m_dht->DHTProcess(picture, found)) {
        ALGO_LOG_TAG(plog::error, kProcessTag) << "Process failed.";
        return false;
    }
    // m_corners keeps the mapped corners in the detector's order; only the caller's copy is
    // sorted. OrderCorners may also empty that copy, so a true result can come with no corners.
    m_corners = MapCornersToFrame(found, m_preInfo);
    corners = m_corners;
    OrderCorners(corners);
    return true;
}

bool Keystone::Process(const cv::Mat& frame, std::vector<cv::Point2f>& corners) {
    return ProcessAs(frame, corners);
}

bool Keystone::Process(const cv::UMat& frame, std::vector<cv::Point2f>& corners) {
    return ProcessAs(frame, corners);
}

void Keystone::Uninit() {}
