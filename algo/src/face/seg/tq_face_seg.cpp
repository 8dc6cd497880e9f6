#include "tqalgo/tq_face_seg.h"

#include "face/seg/face_seg.h"

TQFaceSeg::TQFaceSeg(const _LogParam& logParam) : m_impl(std::make_unique<FaceSeg>(logParam)) {}

TQFaceSeg::TQFaceSeg() : m_impl(std::make_unique<FaceSeg>()) {}

TQFaceSeg::~TQFaceSeg() = default;

bool TQFaceSeg::Init(const _AlgoParam& algoParam) {
    return m_impl->Init(algoParam);
}

bool TQFaceSeg::Init(const FSParam& param) {
    return m_impl->Init(param);
}

bool TQFaceSeg::Init(const std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQFaceSeg::Process(const cv::Mat& frame, cv::Mat& mask) {
    return m_impl->Process(frame, mask);
}

bool TQFaceSeg::Process(const cv::UMat& frame, cv::UMat& mask) {
    return m_impl->Process(frame, mask);
}

void TQFaceSeg::Uninit() {
    m_impl->Uninit();
}

bool TQFaceSeg::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return FaceSeg::GetBestConfigByDeviceInfo(algoParam, configFile);
}
