/*
 * Brings the detector and the aligner up together and settles whether the kept frame is a cv::Mat
 * or a cv::UMat. Each Init drops readiness first, creates the detector before the aligner, and
 * ends in InitDone, which alone sets m_ready again. Two forms read the OpenCL switch from a
 * configuration file through the shared DAConfigs, the third takes it from the caller's detector
 * parameters. After a failed Init the processing calls refuse until a later one succeeds.
 */
#include "face/detect_align/face_det_align.h"

#include "face/detect_align/face_det_align_configs.h"
#include "infer/algo_log.h"
#include "infer/path_text.h"

#include <mutex>

namespace fs = std::filesystem;

FaceDetAlign::FaceDetAlign(const _LogParam& logParam) : m_logParam(logParam) {
    InitLogFromParam(m_logParam);
    ALGO_LOGI << "FaceDetAlign plog init success.";
}

FaceDetAlign::FaceDetAlign() = default;

bool FaceDetAlign::Init(const _AlgoParam& algoParam) {
    ALGO_LOGI << "FaceDetAlign Init start.";
    m_ready = false;
    m_detEngine = std::make_shared<TQFaceDet>(m_logParam);
    fs::path detConfig;
    if (!m_detEngine->Init(algoParam, detConfig)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    m_alignEngine = std::make_shared<TQFaceAlign>(m_logParam);
    if (!m_alignEngine->Init(algoParam)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    // This has to follow the detector's Init, which receives detConfig empty; a path still empty
    // here fails the existence test.
    if (!ReadDAConfig(detConfig)) {
        ALGO_LOGE << "ReadDAConfig failed.";
        return false;
    }
    InitDone();
    ALGO_LOGI << "FaceDetAlign Init end.";
    return true;
}

bool FaceDetAlign::Init(const _FDAParam& param) {
    ALGO_LOGI << "FaceDetAlign Init start.";
    m_ready = false;
    m_detEngine = std::make_shared<TQFaceDet>(m_logParam);
    if (!m_detEngine->Init(param.fdParam)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    m_alignEngine = std::make_shared<TQFaceAlign>(m_logParam);
    if (!m_alignEngine->Init(param.faParam)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    // No configuration file is read in this form, so the detector's own setting decides the kind
    // of frame kept for tracking.
    m_useOpenCL = param.fdParam.inferParam.useOpenCL;
    InitDone();
    ALGO_LOGI << "FaceDetAlign Init end.";
    return true;
}

bool FaceDetAlign::Init(const fs::path& configFile) {
    ALGO_LOGI << "FaceDetAlign Init start...";
    m_ready = false;
    if (configFile.empty()) {
        ALGO_LOGW << "ConfigFile is empty, will use best config.";
    }
    m_detEngine = std::make_shared<TQFaceDet>(m_logParam);
    // The detector fills an empty path with its best configuration.
    fs::path detConfig = configFile;
    if (!m_detEngine->Init(detConfig)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    m_alignEngine = std::make_shared<TQFaceAlign>(m_logParam);
    // The detector worked on a copy of the path, so configFile is still empty for the aligner's
    // Init below when the caller gave none.
    if (!ReadDAConfig(configFile.empty() ? detConfig : configFile)) {
        ALGO_LOGE << "ReadDAConfig failed.";
        return false;
    }
    // An empty path lets the aligner take its own best configuration.
    if (!m_alignEngine->Init(configFile)) {
        ALGO_LOGE << "Init failed.";
        return false;
    }
    InitDone();
    ALGO_LOGI << "FaceDetAlign Init end with: " << PathToUtf8(configFile);
    return true;
}

// The empty previous frame counts as a scene change, so the next tracking call runs the detector
// although boxes and frame count carry over. The kind chosen here lasts, since KeepPrevFrame
// copies into whichever alternative is held.
void FaceDetAlign::InitDone() {
    m_prevFrame = m_useOpenCL ? FaceImage(cv::UMat()) : FaceImage(cv::Mat());
    m_ready = true;
}

bool FaceDetAlign::ReadDAConfig(const fs::path& configFile) {
    if (!fs::exists(configFile)) {
        const std::string text = PathToUtf8(configFile);
        ALGO_LOGE << "ConfigFile not exist: " << (text.empty() ? "(null)" : text);
        return false;
    }
    DAConfigs& configs = DAConfigs::Instance();
    const std::lock_guard lock(configs.Mutex());
    configs.SetPath(configFile);
    // m_useOpenCL is passed by reference and keeps its old value when the read fails.
    if (!configs.ReadDAParam(m_useOpenCL)) {
        ALGO_LOGE << "ReadDAParam failed.";
        return false;
    }
    return true;
}

bool FaceDetAlign::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, const _LogParam& logParam) {
    InitLogFromParam(logParam);
    fs::path configFile;
    // Both engines are asked even if the first one fails; the path is local, so the caller learns
    // only the verdict.
    const bool detector = TQFaceDet::GetBestConfigByDeviceInfo(algoParam, configFile);
    const bool aligner = TQFaceAlign::GetBestConfigByDeviceInfo(algoParam, configFile);
    if (!detector || !aligner) {
        ALGO_LOGE << "GetBestConfigByDeviceInfo failed.";
        return false;
    }
    return true;
}
