#include "tqalgo/tq_face_da.h"

#include "face/detect_align/face_det_align.h"

TQFaceDA::TQFaceDA(const _LogParam& logParam) : m_impl(std::make_unique<FaceDetAlign>(logParam)) {}

TQFaceDA::TQFaceDA() : m_impl(std::make_unique<FaceDetAlign>()) {}

TQFaceDA::~TQFaceDA() = default;

bool TQFaceDA::Init(const _AlgoParam& algoParam) {
    return m_impl->Init(algoParam);
}

bool TQFaceDA::Init(const _FDAParam& param) {
    return m_impl->Init(param);
}

bool TQFaceDA::Init(const std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQFaceDA::Process(const cv::Mat& image, std::vector<_FaceBox>& faces) {
    return m_impl->Process(image, faces);
}

bool TQFaceDA::Process(const cv::UMat& image, std::vector<_FaceBox>& faces) {
    return m_impl->Process(image, faces);
}

bool TQFaceDA::Process(const cv::Mat& image, std::vector<_FaceInfo>& faces, bool track) {
    return m_impl->Process(image, faces, track);
}

bool TQFaceDA::Process(const cv::UMat& image, std::vector<_FaceInfo>& faces, bool track) {
    return m_impl->Process(image, faces, track);
}

void TQFaceDA::DrawFaceInfo(cv::Mat& image) {
    m_impl->DrawFaceInfo(image);
}

void TQFaceDA::Uninit() {
    m_impl->Uninit();
}

bool TQFaceDA::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, const _LogParam& logParam) {
    return FaceDetAlign::GetBestConfigByDeviceInfo(algoParam, logParam);
}
