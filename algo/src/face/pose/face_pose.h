// The head-pose estimator behind TQFacePose: fits the 49-point or the 5-point face
// model to landmarks with solvePnP, keeps the camera matrix of the frame size and
// the pose of the last call, and renders the skin model into a mask.
#pragma once

#include "tqalgo/face_pose_records.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <vector>

class FacePose {
public:
    FacePose() = default;
    FacePose(const FacePose&) = delete;
    FacePose& operator=(const FacePose&) = delete;

    // Loads the models (replacing any loaded before) and takes the non-empty
    // matrices of param.
    void Init(const _PoseParam& param);
    // Refused (false, outputs and state untouched) for an empty frame, a landmark
    // count other than 68 or 5, or before Init.
    bool Process(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                 _FaceCoord& coord, cv::Mat& skinMask);
    // Draws the result of the last successful Process; nothing before one.
    void DrawFacePose(cv::Mat& image, const cv::Rect& faceRect);
    void GetCamParam(_CameraParam& camParam) const;
    void Uninit() {}

private:
    // A new camera matrix when the frame size changes: focal length = width.
    void UpdateCameraMatrix(const cv::Mat& frame);
    void SolvePose(const std::vector<cv::Point2f>& landmarks);
    // Renders the skin points at the current pose into a dilated frame-size mask.
    bool GetFaceSkinPnP(const cv::Mat& frame, cv::Mat& skinMask) const;

    std::vector<cv::Vec3d> m_skinPoints;
    std::vector<cv::Point3d> m_modelPoints49;
    std::vector<cv::Point3d> m_modelPoints5;
    cv::Vec3d m_eulerAngles;
    cv::Mat m_lastFrame; // only its size is used
    cv::Mat m_rvec;
    cv::Mat m_tvec;
    cv::Mat m_interParam;
    cv::Mat m_exterParam;
    cv::Mat m_distCoeffs;
    cv::Point3f m_faceCenter;
    cv::Vec3d m_faceCoord;
};
