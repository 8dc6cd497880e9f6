/*
 * Forwards the calls of the public detector class to the FaceDet object it owns and hands the
 * results back unchanged.
 */
#include "tqalgo/tq_face_det.h"

#include "face/detect/face_det.h"

TQFaceDet::TQFaceDet(const _LogParam& logParam) : m_impl(std::make_unique<FaceDet>(logParam)) {}

TQFaceDet::TQFaceDet() : m_impl(std::make_unique<FaceDet>()) {}

// Defined here, where FaceDet is a complete type, because destroying the owned object needs its
// full definition.
TQFaceDet::~TQFaceDet() = default;

bool TQFaceDet::Init(const FDParam& param) {
    return m_impl->Init(param);
}

bool TQFaceDet::Init(std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQFaceDet::Init(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return m_impl->Init(algoParam, configFile);
}

bool TQFaceDet::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return m_impl->Process(image, faces);
}

bool TQFaceDet::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return m_impl->Process(image, faces);
}

void TQFaceDet::Uninit() {
    m_impl->Uninit();
}

// Calls a static function of FaceDet, so it neither uses m_impl nor needs an earlier Init.
bool TQFaceDet::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return FaceDet::GetBestConfigByDeviceInfo(algoParam, configFile);
}
