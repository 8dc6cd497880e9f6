#include "face/detect/face_det.h"

#include "face/detect/face_det_configs.h"
#include "face/detect/face_det_module.h"
#include "face/detect/face_det_networks.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "module/single_network_init.h"

#include <opencv2/core/ocl.hpp>

#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

FaceDet::FaceDet(const _LogParam& logParam) : m_logParam(logParam) {
    InitLogFromParam(m_logParam);
    ALGO_LOGI << "FaceDet plog init success.";
}

FaceDet::FaceDet() = default;

FaceDet::~FaceDet() = default;

bool FaceDet::Init(const FDParam& param) {
    ALGO_LOGI << "FaceDet Init start.";
    m_ready = false;
    m_algoType = param.algoType;
    m_detThreshold = param.detThreshold;
    m_useOpenCL = param.inferParam.useOpenCL;
    if (!FaceDetInit()) {
        ALGO_LOGE << "FaceDetInit failed.";
        return false;
    }
    if (!InitNetwork([&param](FaceNetwork& network) { return network.Init(param); }))
        return false;
    ALGO_LOGI << "FaceDet Init end.";
    m_ready = true;
    return true;
}

bool FaceDet::Init(fs::path& configFile) {
    ALGO_LOGI << "FaceDet Init start...";
    m_ready = false;
    fs::path file;
    if (configFile.empty()) {
        configFile = FaceDetFrame().BestConfigPath();
        file = configFile;
        ALGO_LOGI << "ConfigFile is empty, use best config: " << PathToUtf8(file);
    } else {
        file = configFile;
        ALGO_LOGI << "ConfigFile is not empty, use input config: " << PathToUtf8(file);
    }

    if (!ReadFaceDetConfig(file)) {
        ALGO_LOGE << "ReadFaceDetConfig failed.";
        return false;
    }
    if (!FaceDetInit()) {
        ALGO_LOGE << "FaceDetInit failed.";
        return false;
    }
    const float threshold = m_detThreshold;
    if (!InitNetwork([&file, threshold](FaceNetwork& network) { return network.Init(file, threshold); }))
        return false;
    ALGO_LOGI << "FaceDet Init end with: " << PathToUtf8(file);
    m_ready = true;
    return true;
}

bool FaceDet::Init(const _AlgoParam& algoParam, fs::path& configFile) {
    ALGO_LOGI << "configStorePath:" << PathToUtf8(algoParam.storePath);
    return InitFromBestConfig(*this, algoParam, configFile, "FaceDet::Init");
}

bool FaceDet::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    FaceNetwork* const network = ReadyNetwork();
    return network && network->Process(image, faces);
}

bool FaceDet::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    FaceNetwork* const network = ReadyNetwork();
    return network && network->Process(image, faces);
}

void FaceDet::Uninit() {}

bool FaceDet::FaceDetInit() {
    if (!m_useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        cv::ocl::setUseOpenCL(false);
    }
    // Written so that a threshold that is not a number is refused too.
    if (!(m_detThreshold >= 0.f && m_detThreshold <= 1.f)) {
        ALGO_LOGE << "detThreshold error: " << m_detThreshold;
        return false;
    }
    ALGO_LOGI << "detThreshold is: " << m_detThreshold;
    return true;
}

bool FaceDet::ReadFaceDetConfig(const fs::path& configFile) {
    std::error_code error;
    if (!fs::exists(configFile, error)) {
        ALGO_LOGE << "ConfigFile not exist: " << PathToUtf8(configFile);
        return false;
    }
    // The type only changes once every key was read.
    int algoType = m_algoType;
    bool read = false;
    {
        const std::lock_guard lock(FaceDetFrame().ReaderMutex());
        FaceDetConfigs& reader = FaceDetConfigs::Instance();
        reader.SetPath(configFile);
        read = reader.ReadFaceDetParam(m_detThreshold, m_useOpenCL, algoType);
    }
    if (!read) {
        ALGO_LOGE << "ReadFaceDetParam failed.";
        return false;
    }
    m_algoType = algoType;
    return true;
}

bool FaceDet::InitNetwork(const std::function<bool(FaceNetwork&)>& init) {
    constexpr const char* kTag = "FaceDet::Init";
    const FaceNetworkTexts* const texts = FaceNetworkTextsOf(m_algoType);
    if (!texts) {
        ALGO_LOG_TAG(plog::error, kTag) << "AlgoType not support: " << m_algoType;
        return false;
    }
    std::shared_ptr<FaceNetwork>& network = m_networks[static_cast<size_t>(m_algoType)];
    network = MakeFaceNetwork(m_algoType, &m_logParam);
    if (!network || !init(*network)) {
        ALGO_LOG_TAG(plog::error, kTag) << texts->initFailed;
        return false;
    }
    ALGO_LOG_TAG(plog::info, kTag) << texts->initSucceeded;
    return true;
}

FaceNetwork* FaceDet::ReadyNetwork() const {
    constexpr const char* kTag = "FaceDet::Process";
    if (!FaceNetworkTextsOf(m_algoType)) {
        ALGO_LOG_TAG(plog::error, kTag) << "AlgoType not support: " << m_algoType;
        return nullptr;
    }
    FaceNetwork* const network = m_networks[static_cast<size_t>(m_algoType)].get();
    if (!m_ready || !network) {
        ALGO_LOG_TAG(plog::error, kTag) << "FaceDet is not initialized.";
        return nullptr;
    }
    return network;
}
