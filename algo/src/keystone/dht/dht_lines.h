// From the line head's outputs to corners in the coordinates of the picture handed
// to the pipeline: one line per heatmap peak, one per regressed line, the choice
// between them by the regression's variance, and the intersections of neighbouring
// edges.
#pragma once

#include "keystone/dht/dht_data.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

inline constexpr float kHalfPi = 1.5707964f;

// The line of the heatmap's first maximum. A heatmap without rows or with fewer than
// two distance bins describes no line: the result is then not valid.
DHTLine LineFromPeak(const cv::Mat& heatmap, const HoughGeometry& geometry, float threshold);
DHTLine LineFromPolar(float angle, float distance, const HoughGeometry& geometry);
// (-1, -1) for lines of equal angle.
cv::Point2f IntersectLines(const DHTLine& a, const DHTLine& b);

// The line head's outputs of one frame; the heatmap planes are wrapped, not copied.
struct LineHeadOutputs {
    const float* heatmaps = nullptr; // "y", (N, E, A, R)
    std::vector<int32_t> heatmapShape;
    const float* coords = nullptr; // "coords", a (distance, angle) pair per edge
    int64_t coordsCount = 0;
    const float* coordsVar = nullptr; // "coords_var", a variance pair per edge
    int64_t coordsVarCount = 0;
};

// Fills heatmaps, coords, coordsVar, the three line lists and corners of data. The
// edges are as many as all three outputs provide, so outputs that disagree are never
// read past their ends.
void LinesToCorners(const LineHeadOutputs& outputs, float threshold, DHTData& data);
