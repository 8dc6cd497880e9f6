// The blends of the compositor: the CPU form on fixed tables (ten alpha levels and a
// product table, bit-exact from one machine to the next) and the OpenCL form on the
// exact mask.
#pragma once

#include <opencv2/core/mat.hpp>

#include <array>

inline constexpr int kAlphaLevelCount = 10;
// L0..L9 and their weights 255 x level, halves rounded up.
extern const std::array<float, kAlphaLevelCount> kAlphaLevels;
extern const std::array<int, kAlphaLevelCount> kAlphaWeights;

// W[a][c] = (a / 255) x c in single precision, rounded to a multiple of 0.0001.
float ProductTable(int a, int c);

// The index of the level nearest to t, searched in the half of t (below 0.6: L0..L4,
// else L5..L9); a tie goes to the lower level.
int NearestAlphaLevel(float t);

// F where the mask is 1, the background where it is 0 or outside roi (whose right
// and bottom edges count as inside), the table blend of the nearest level between.
// A mask that is not of the frame's size is taken as background everywhere.
cv::Mat BlendWithTable(const cv::Mat& frame, const cv::Mat& background, const cv::Mat& mask, const cv::Rect& roi);

// background x (1 - mask) + frame x mask on the device, rounded to 8 bits; the
// background alone when the mask is not of the frame's size.
cv::UMat BlendGpu(const cv::UMat& frame, const cv::UMat& background, const cv::UMat& mask);
