#include "face/pose/face_pose.h"

#include "face/pose/face_pose_model.h"
#include "face/pose/face_pose_skin.h"
#include "infer/algo_log.h"

#include <opencv2/calib3d.hpp>

void FacePose::Init(const _PoseParam& param) {
    ALGO_LOGI << "FacePose init start.";
    InitLogFromParam(param.logParam);

    // Assigned, not appended: a second Init must not leave two copies of a model,
    // which would no longer match the landmark count.
    m_modelPoints49 = PoseModelPoints49();
    m_modelPoints5 = PoseModelPoints5(m_modelPoints49);
    m_faceCenter = PoseFaceCenter(m_modelPoints5);
    m_skinPoints = PoseSkinPoints();

    if (param.interParam.empty())
        ALGO_LOGW << "interParam is empty.";
    else
        m_interParam = param.interParam.clone();
    if (param.distCoeffs.empty())
        ALGO_LOGW << "distCoeffs is empty.";
    else
        m_distCoeffs = param.distCoeffs.clone();
    if (param.exterParam.empty())
        ALGO_LOGW << "exterParam is empty.";
    else
        m_exterParam = param.exterParam.clone();

    ALGO_LOGI << "FacePose init end.";
}

bool FacePose::Process(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                       _FaceCoord& coord, cv::Mat& skinMask) {
    if (frame.empty()) {
        ALGO_LOGE << "srcImage is empty.";
        return false;
    }
    if (landmarks.size() != kPoseLandmarks68 && landmarks.size() != kPoseLandmarks5) {
        ALGO_LOGE << "Landmarks's " << landmarks.size() << " size != 68 or 5.";
        return false;
    }
    if (m_modelPoints49.empty()) {
        ALGO_LOGE << "FacePose is not initialized.";
        return false;
    }

    UpdateCameraMatrix(frame);
    SolvePose(landmarks);

    cv::Mat rotation;
    cv::Rodrigues(m_rvec, rotation);
    cv::Rodrigues(rotation, m_rvec);

    cv::Mat exter = cv::Mat::eye(4, 4, CV_64F);
    rotation.copyTo(exter(cv::Rect(0, 0, 3, 3)));
    m_tvec.copyTo(exter(cv::Rect(3, 0, 1, 3)));
    m_exterParam = exter;

    cv::Mat projection;
    cv::hconcat(rotation, m_tvec, projection);
    cv::Mat cameraMatrix, rotMatrix, transVect, euler;
    cv::decomposeProjectionMatrix(projection, cameraMatrix, rotMatrix, transVect, cv::noArray(), cv::noArray(),
                                  cv::noArray(), euler);
    m_eulerAngles = cv::Vec3d(euler.ptr<double>());

    const cv::Matx44d pose(m_exterParam.ptr<double>());
    const cv::Vec4d q = pose * cv::Vec4d(m_faceCenter.x, m_faceCenter.y, m_faceCenter.z, 1.0);
    m_faceCoord = cv::Vec3d(q[0] / q[3], q[1] / q[3], q[2] / q[3]);

    angles = {m_eulerAngles[0], m_eulerAngles[1], m_eulerAngles[2]};
    coord = {m_faceCoord[0], m_faceCoord[1], m_faceCoord[2]};
    GetFaceSkinPnP(frame, skinMask);
    return true;
}

void FacePose::GetCamParam(_CameraParam& camParam) const {
    camParam.interParam = m_interParam.clone();
    camParam.distCoeffs = m_distCoeffs.clone();
    camParam.exterParam = m_exterParam.clone();
}

void FacePose::UpdateCameraMatrix(const cv::Mat& frame) {
    if (!m_interParam.empty() && frame.size() == m_lastFrame.size())
        return;
    const double width = frame.cols;
    m_interParam = (cv::Mat_<double>(3, 3) << width, 0, frame.cols / 2, 0, width, frame.rows / 2, 0, 0, 1);
    m_lastFrame = frame.clone();
}

void FacePose::SolvePose(const std::vector<cv::Point2f>& landmarks) {
    if (landmarks.size() == kPoseLandmarks5) {
        cv::solvePnP(m_modelPoints5, landmarks, m_interParam, m_distCoeffs, m_rvec, m_tvec, false, cv::SOLVEPNP_EPNP);
        return;
    }
    std::vector<cv::Point2f> imagePoints;
    imagePoints.reserve(kPoseModelPoints49);
    for (size_t i = 0; i < kPoseModelPoints49; ++i)
        imagePoints.push_back(landmarks[PoseModelLandmark(i)]);
    cv::solvePnP(m_modelPoints49, imagePoints, m_interParam, m_distCoeffs, m_rvec, m_tvec, false,
                 cv::SOLVEPNP_ITERATIVE);
}
