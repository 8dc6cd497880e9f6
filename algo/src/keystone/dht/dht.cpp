/*
 * Finds corner points in a picture by running three stages in a fixed order. Init builds the
 * stages; DHTProcess then passes the first stage's named maps to the second and the second's to
 * the third, and reads the corners from m_data. Both stop at the first stage that fails. The maps
 * and m_data are members written on each run without a lock, so calls on one object must not
 * overlap.
 */
#include "keystone/dht/dht.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "keystone/dht/dht_first.h"
#include "keystone/dht/dht_third.h"
#include "keystone/dht/hough/dht_second.h"

#include <opencv2/core/ocl.hpp>

#include <variant>

namespace fs = std::filesystem;

DHT::DHT(const _LogParam& logParam) : m_logParam(logParam) {}

DHT::DHT() = default;

DHT::~DHT() = default;

// The threshold kept here is the one that Init with a configuration file hands to the third stage;
// without this call that stage gets the default 0.98.
bool DHT::SetConfigInitParam(const float& detThreshold, const bool& useOpenCL) {
    m_detThreshold = detThreshold;
    m_useOpenCL = useOpenCL;
    if (!useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        // There is no counterpart for true: once OpenCL has been switched off, a later call with
        // true does not switch it on again.
        cv::ocl::setUseOpenCL(false);
    }
    return true;
}

bool DHT::Init(const KstParam& param) {
    ALGO_LOGI << "DHT Init start.";
    m_detThreshold = param.detThreshold;
    m_useOpenCL = param.inferenceParam.useOpenCL;
    m_first = std::make_shared<DHTFirst>(m_logParam);
    if (!m_first->Init(param, m_data)) {
        ALGO_LOGE << "firstModel init failed.";
        return false;
    }
    m_second = std::make_shared<DHTSecond>(m_logParam);
    if (!m_second->Init(param)) {
        ALGO_LOGE << "secondModel init failed.";
        return false;
    }
    m_third = std::make_shared<DHTThird>(m_logParam);
    if (!m_third->Init(param)) {
        ALGO_LOGE << "third init failed.";
        return false;
    }
    ALGO_LOGI << "DHT Init end.";
    return true;
}

bool DHT::Init(const fs::path& configFile) {
    ALGO_LOGI << "DHT Init start with: " << PathToUtf8(configFile);
    m_first = std::make_shared<DHTFirst>(m_logParam);
    if (!m_first->Init(configFile, m_sectionName, m_data)) {
        ALGO_LOGE << "firstModel init failed.";
        return false;
    }
    m_second = std::make_shared<DHTSecond>(m_logParam);
    if (!m_second->Init(configFile, m_sectionName)) {
        ALGO_LOGE << "secondModel init failed.";
        return false;
    }
    m_third = std::make_shared<DHTThird>(m_logParam);
    // Unlike the first two stages, this one is also given the threshold, so m_detThreshold must be
    // set before.
    if (!m_third->Init(configFile, m_sectionName, m_detThreshold)) {
        ALGO_LOGE << "thirdModel init failed.";
        return false;
    }
    ALGO_LOGI << "DHT Init end with: " << PathToUtf8(configFile);
    return true;
}

bool DHT::DHTProcess(const InferImage& picture, std::vector<cv::Point2f>& corners) {
    // The picture holds either a cv::Mat or a cv::UMat; both offer size(), so one generic lambda
    // serves the two.
    const cv::Size size = std::visit([](const auto& image) { return image.size(); }, picture);
    // The later stages learn the picture's size only through m_data, so it is stored before they
    // run.
    m_data.srcWidth = size.width;
    m_data.srcHeight = size.height;
    if (size.width < 1 || size.height < 1) {
        ALGO_LOGE << "srcImage/size is empty.";
        return false;
    }
    // Stages of an initialisation that did not complete are missing or unusable.
    if (!m_first || !m_second || !m_third) {
        ALGO_LOGE << "DHT is not initialized.";
        return false;
    }
    if (!m_first->Process(picture, m_firstDataWithNames)) {
        ALGO_LOGE << "DHT first Process failed.";
        return false;
    }
    // The maps hold bare pointers, so the buffers behind the first stage's output must stay valid
    // until this call returns.
    if (!m_second->Process(m_firstDataWithNames, m_secondDataWithNames, m_data)) {
        ALGO_LOGE << "DHT second Process failed.";
        return false;
    }
    if (!m_third->Process(m_secondDataWithNames, m_data)) {
        ALGO_LOGE << "DHT third Process failed.";
        return false;
    }
    // Copied, not moved, so that Data() still shows the corners of the last picture.
    corners = m_data.corners;
    return true;
}

bool DHT::DHTProcess(const cv::Mat& picture, std::vector<cv::Point2f>& corners) {
    // The index selects the variant's alternative by position: 0 is the cv::Mat and 1, in the
    // overload below, the cv::UMat. Reordering the alternatives would break both.
    return DHTProcess(InferImage(std::in_place_index<0>, picture), corners);
}

bool DHT::DHTProcess(const cv::UMat& picture, std::vector<cv::Point2f>& corners) {
    return DHTProcess(InferImage(std::in_place_index<1>, picture), corners);
}

bool DHT::WriteBaseInferConfig(const _AlgoParam& algoParam, const fs::path& configFile, const fs::path& cacheDir) {
    // A temporary first stage does the writing, so no Init is needed and m_first stays as it is.
    return DHTFirst(m_logParam).WriteBaseInferConfig(algoParam, configFile, cacheDir);
}
