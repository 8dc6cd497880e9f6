// The aligner network's output read as landmark points: x0, y0, x1, y1, ... as
// fractions of the crop's width and height, followed by values that are not used.
#pragma once

#include <opencv2/core/types.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The tail of the output that holds no point.
inline constexpr int64_t kAlignUnusedValues = 7;

// How many values the points of an output of this length are read from: every
// value before the unused tail, an odd last one completed by its neighbour into a
// pair. 143 values give 68 points, 17 give 5, 7 or fewer give none.
size_t AlignPointValueCount(int64_t outputLength);

// Appends one point (width * x, height * y) per pair of values.
void AlignPointsFromValues(std::span<const float> values, float width, float height, std::vector<cv::Point2f>& points);
