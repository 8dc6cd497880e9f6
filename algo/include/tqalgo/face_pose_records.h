// Records of head pose: the set-up of the pose estimator, its camera, and one
// measured pose.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"

#include <opencv2/core/mat.hpp>

// An empty matrix keeps the one the estimator already holds.
struct TQALGO_API _PoseParam {
    _LogParam logParam;
    cv::Mat interParam; // camera matrix, 3 x 3 doubles
    cv::Mat distCoeffs; // lens distortion in OpenCV's layout, doubles
    cv::Mat exterParam; // 4 x 4 homogeneous transform, doubles
};

struct TQALGO_API _CameraParam {
    cv::Mat interParam;
    cv::Mat distCoeffs;
    cv::Mat exterParam;
};

// Degrees, as the Euler angles of the head's rotation: the rotation is
// Rz(tilt) * Ry(turn) * Rx(upDown) in camera axes.
struct TQALGO_API _PoseAngles {
    double upDown = 0.0;
    double turn = 0.0;
    double tilt = 0.0;
};

// The point between the eyes in camera coordinates, in face-model units (mm).
struct TQALGO_API _FaceCoord {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
