// The fixed face models that head pose fits to landmarks. Model frame, in mm: x
// from the side of landmark 17 to the side of landmark 26, y from the front of the
// face to the back (the nose tip has the most negative y), z upwards.
#pragma once

#include <opencv2/core/types.hpp>

#include <cstddef>
#include <vector>

// The 49-point model: landmarks 17 to 67 of the 68-point scheme without the inner
// mouth corners 60 and 64, in that order.
inline constexpr size_t kPoseModelPoints49 = 49;
inline constexpr size_t kPoseLandmarks68 = 68;
inline constexpr size_t kPoseLandmarks5 = 5;
// Position of the nose tip (landmark 30) in the 49-point model.
inline constexpr size_t kPoseNoseTip = 13;

// The landmark of the 68-point scheme that model point i stands for.
size_t PoseModelLandmark(size_t modelPoint);

std::vector<cv::Point3d> PoseModelPoints49();

// Eye centres (landmarks 36-41, then 42-47), nose tip, mouth corners 48 and 54:
// the order that a 5-landmark input follows.
std::vector<cv::Point3d> PoseModelPoints5(const std::vector<cv::Point3d>& points49);

// Midpoint of the two eye centres of the 5-point model.
cv::Point3f PoseFaceCenter(const std::vector<cv::Point3d>& points5);
