#include "tqalgo/tq_face_pose.h"

#include "face/pose/face_pose.h"

TQFacePose::TQFacePose() : m_impl(std::make_unique<FacePose>()) {}

TQFacePose::~TQFacePose() = default;

void TQFacePose::Init(const _PoseParam& param) {
    m_impl->Init(param);
}

bool TQFacePose::Process(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                         _FaceCoord& coord, cv::Mat& skinMask) {
    return m_impl->Process(frame, landmarks, angles, coord, skinMask);
}

void TQFacePose::DrawFacePose(cv::Mat& image, const cv::Rect& faceRect) {
    m_impl->DrawFacePose(image, faceRect);
}

void TQFacePose::GetCamParam(_CameraParam& camParam) {
    m_impl->GetCamParam(camParam);
}

void TQFacePose::Uninit() {
    m_impl->Uninit();
}
