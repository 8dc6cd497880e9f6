// The dense skin model of head pose: a 320 x 320 position map of a face surface in
// the frame of the 49-point model and a mask of the same size that selects the
// skin cells. Both are made procedurally; the map is stored transposed to the mask.
#pragma once

#include <opencv2/core/mat.hpp>

#include <vector>

inline constexpr int kSkinMapSize = 320;
inline constexpr int kSkinCells = 30664;
inline constexpr int kSkinCellValue = 255;

// kSkinMapSize x kSkinMapSize, CV_64FC3: map cell (row c, column r) holds the
// surface point of mask cell (row r, column c).
cv::Mat PoseSkinPositionMap();

// kSkinMapSize x kSkinMapSize, CV_32SC1: kSkinCellValue on the kSkinCells skin
// cells, 0 elsewhere.
cv::Mat PoseSkinMask();

// The map point of every skin cell, in the mask's row-by-row order. Built once.
const std::vector<cv::Vec3d>& PoseSkinPoints();
