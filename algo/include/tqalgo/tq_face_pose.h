// Head pose: fits a fixed 3D face model to the 68 or 5 landmarks of one face and
// returns the head's rotation angles, the position of the point between the eyes
// and a mask of the face's skin in the frame. Runs no network and reads no file.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/face_pose_records.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <memory>
#include <vector>

class FacePose;

class TQALGO_API TQFacePose {
public:
    TQFacePose();
    ~TQFacePose();
    // One estimator per object: a copy would share its state.
    TQFacePose(const TQFacePose&) = delete;
    TQFacePose& operator=(const TQFacePose&) = delete;

    // Sets up logging, loads the face models and takes the non-empty matrices.
    // Calling it again reloads the models and takes the new matrices.
    void Init(const _PoseParam& param);

    // landmarks: 68 points of the 68-point scheme, or 5 points (eye centres, nose
    // tip, mouth corners). The camera matrix follows the frame size: focal length
    // = frame width, centre = frame centre. False, outputs untouched, for an empty
    // frame, a wrong landmark count, or before Init.
    bool Process(const cv::Mat& frame, const std::vector<cv::Point2f>& landmarks, _PoseAngles& angles,
                 _FaceCoord& coord, cv::Mat& skinMask);

    // Draws the angles below faceRect, the position above it and the head
    // direction from the nose tip, all of the last successful Process.
    void DrawFacePose(cv::Mat& image, const cv::Rect& faceRect);

    // Deep copies of the camera matrix, distortion and pose transform in use.
    void GetCamParam(_CameraParam& camParam);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

private:
    std::unique_ptr<FacePose> m_impl;
};
