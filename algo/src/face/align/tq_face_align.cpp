#include "tqalgo/tq_face_align.h"

#include "face/align/face_align.h"

TQFaceAlign::TQFaceAlign(const _LogParam& logParam) : m_impl(std::make_unique<FaceAlign>(logParam)) {}

TQFaceAlign::TQFaceAlign() : m_impl(std::make_unique<FaceAlign>()) {}

TQFaceAlign::~TQFaceAlign() = default;

bool TQFaceAlign::Init(const _AlgoParam& algoParam) {
    return m_impl->Init(algoParam);
}

bool TQFaceAlign::Init(const FAParam& param) {
    return m_impl->Init(param);
}

bool TQFaceAlign::Init(const std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQFaceAlign::Process(const cv::Mat& crop, std::vector<cv::Point2f>& points) {
    return m_impl->Process(crop, points);
}

bool TQFaceAlign::Process(const cv::UMat& crop, std::vector<cv::Point2f>& points) {
    return m_impl->Process(crop, points);
}

void TQFaceAlign::Uninit() {
    m_impl->Uninit();
}

bool TQFaceAlign::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return FaceAlign::GetBestConfigByDeviceInfo(algoParam, configFile);
}
