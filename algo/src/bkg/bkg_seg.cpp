#include "bkg/bkg_seg.h"

#include "bkg/bkg_replace.h"
#include "bkg/bkg_seg_configs.h"
#include "bkg/bkg_seg_module.h"
#include "bkg/rvm.h"
#include "bkg/yx_seg.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "module/single_network_init.h"

#include <opencv2/core/ocl.hpp>

#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

BkgSeg::BkgSeg(const _LogParam& logParam) : m_logParam(logParam) {
    InitLogFromParam(m_logParam);
    ALGO_LOGI << "BkgSeg plog init success.";
}

BkgSeg::BkgSeg() = default;

BkgSeg::~BkgSeg() = default;

bool BkgSeg::Init(const _AlgoParam& algoParam) {
    fs::path configFile;
    return InitFromBestConfig(*this, algoParam, configFile, "BkgSeg::Init");
}

bool BkgSeg::Init(const fs::path& configFile) {
    ALGO_LOGI << "BkgSeg Init start...";
    m_ready = false;
    fs::path file = configFile;
    if (file.empty()) {
        file = BkgSegFrame().BestConfigPath();
        ALGO_LOGI << "ConfigFile is empty, use best config: " << PathToUtf8(file);
    } else {
        ALGO_LOGI << "ConfigFile is not empty, use input config: " << PathToUtf8(file);
    }
    if (!ReadBkgSegConfig(file)) {
        ALGO_LOGE << "ReadBkgSegConfig failed.";
        return false;
    }
    const float threshold = m_detThreshold;
    if (!InitNetwork([&file](Rvm& rvm) { return rvm.Init(file); },
                     [&file, threshold](TQYXSeg& seg) { return seg.Init(file, threshold); }))
        return false;
    FinishInit();
    ALGO_LOGI << "BkgSeg Init end with: " << PathToUtf8(file);
    return true;
}

bool BkgSeg::Init(const BkgParam& param) {
    ALGO_LOGI << "BkgSeg Init start.";
    m_ready = false;
    m_algoType = static_cast<uint32_t>(param.algoType);
    m_detThreshold = param.detThreshold;
    m_useOpticalFlow = param.useOpticalFlow;
    m_useOpenCL = param.inferenceParam.useOpenCL;
    if (!m_useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        cv::ocl::setUseOpenCL(false);
    }
    if (!InitNetwork([&param](Rvm& rvm) { return rvm.Init(param); },
                     [&param](TQYXSeg& seg) { return seg.Init(param); }))
        return false;
    FinishInit();
    ALGO_LOGI << "BkgSeg Init end.";
    return true;
}

bool BkgSeg::InitNetwork(const std::function<bool(Rvm&)>& initRvm, const std::function<bool(TQYXSeg&)>& initYXSeg) {
    constexpr const char* kTag = "BkgSeg::Init";
    switch (m_algoType) {
    case 0:
        m_rvm = std::make_shared<Rvm>(m_logParam);
        if (!initRvm(*m_rvm)) {
            ALGO_LOG_TAG(plog::error, kTag) << "RvmEngine Init failed.";
            return false;
        }
        ALGO_LOG_TAG(plog::info, kTag) << "RvmEngine Init success.";
        return true;
    case 1:
        m_yxSeg = std::make_shared<TQYXSeg>(m_logParam);
        if (!initYXSeg(*m_yxSeg)) {
            ALGO_LOG_TAG(plog::error, kTag) << "TQYXSeg Init failed.";
            return false;
        }
        ALGO_LOG_TAG(plog::info, kTag) << "TQYXSeg Init success.";
        return true;
    default:
        ALGO_LOG_TAG(plog::error, kTag) << "AlgoType not support: " << m_algoType;
        return false;
    }
}

void BkgSeg::FinishInit() {
    constexpr const char* kTag = "BkgSeg::Init";
    m_replacer = std::make_shared<BkgReplace>(m_useOpenCL);
    if (m_useOpticalFlow) {
        ALGO_LOG_TAG(plog::info, kTag) << "Using opticial flow algorithm.";
        m_opticalFlow = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_ULTRAFAST);
    } else {
        ALGO_LOG_TAG(plog::info, kTag) << "Not using opticial flow algorithm.";
    }
    m_ready = true;
}

bool BkgSeg::ReadBkgSegConfig(const fs::path& configFile) {
    std::error_code error;
    if (!fs::exists(configFile, error)) {
        ALGO_LOGE << "ConfigFile not exist: " << PathToUtf8(configFile);
        return false;
    }
    // The type only changes once every key was read.
    uint32_t algoType = m_algoType;
    bool read = false;
    {
        const std::lock_guard lock(BkgSegFrame().ReaderMutex());
        BkgSegConfigs& reader = BkgSegConfigs::Instance();
        reader.SetPath(configFile);
        read = reader.ReadBkgSegParam(m_useOpenCL, algoType, m_detThreshold, m_useOpticalFlow);
    }
    if (!read) {
        ALGO_LOGE << "ReadBkgSegParam failed.";
        return false;
    }
    m_algoType = algoType;
    if (!m_useOpenCL) {
        ALGO_LOGI << "UseOpenCL: false.";
        cv::ocl::setUseOpenCL(false);
    }
    return true;
}
