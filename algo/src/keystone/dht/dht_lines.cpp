/*
 * Turns the line head's raw outputs into picture corners. LinesToCorners builds two candidates per
 * edge, one from the heatmap peak and one from the regressed pair, picks one by the variances,
 * intersects neighbouring edges and scales the points from network to source size. The source and
 * network sizes in DHTData must therefore be set beforehand. One edge with a weak peak rejects the
 * whole frame, leaving chosenLines and corners empty.
 */
#include "keystone/dht/dht_lines.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

HoughGeometry::HoughGeometry(float h, float w) : height(h), width(w), diagonal(std::sqrt(h * h + w * w)) {}

namespace {

// A line at distance rho from the centre crosses the centre's column rho * sqrt(slope^2 + 1) below
// it; the other terms move the origin to the top left corner. With theta 0, rho 10 and a 256 x 256
// space, slope is 0 and intercept 10 + 128 = 138. Vertical lines must not get here, as their
// tangent has no usable value.
void SetSlopeAndIntercept(DHTLine& line) {
    line.slope = std::tan(line.theta);
    line.intercept = std::sqrt(line.slope * line.slope + 1.f) * line.rho + line.geometry.height * 0.5f -
                     line.slope * line.geometry.width * 0.5f;
}

} // namespace

DHTLine LineFromPeak(const cv::Mat& heatmap, const HoughGeometry& geometry, float threshold) {
    DHTLine line;
    line.geometry = geometry;
    const int rows = heatmap.rows;
    const int cols = heatmap.cols;
    // Both steps below divide by these counts.
    if (rows < 1 || cols < 2)
        return line;
    double maximum = 0;
    cv::Point at;
    cv::minMaxLoc(heatmap, nullptr, &maximum, nullptr, &at);
    // Rows are angles and columns distances. With 256 rows, row 0 gives -pi/2 and row 128 gives 0;
    // with 5 columns, column 2 gives rho 0, the line through the centre.
    line.theta = (3.1415927f / static_cast<float>(rows)) * static_cast<float>(at.y) - kHalfPi;
    line.rho = geometry.diagonal / static_cast<float>(cols - 1) * static_cast<float>(at.x) - geometry.diagonal * 0.5f;
    line.valid = static_cast<float>(maximum) >= threshold;
    line.vertical = at.y == 0;
    if (!line.vertical)
        SetSlopeAndIntercept(line);
    return line;
}

DHTLine LineFromPolar(float angle, float distance, const HoughGeometry& geometry) {
    DHTLine line;
    line.theta = angle;
    line.rho = distance;
    line.geometry = geometry;
    // An exact comparison works here because a regressed angle of -1 times kHalfPi gives precisely
    // this value.
    line.vertical = angle == -kHalfPi;
    if (!line.vertical)
        SetSlopeAndIntercept(line);
    return line;
}

cv::Point2f IntersectLines(const DHTLine& a, const DHTLine& b) {
    // Also catches two vertical lines, which share the angle -pi/2, so at most one line is
    // vertical below and the last branch never divides by equal angles' slopes.
    if (a.theta == b.theta)
        return {-1.f, -1.f};
    float x = 0.f;
    float y = 0.f;
    if (a.vertical) {
        x = a.geometry.width * 0.5f + a.rho;
        y = b.slope * x + b.intercept;
    } else if (b.vertical) {
        x = a.geometry.width * 0.5f + b.rho;
        y = a.slope * x + a.intercept;
    } else {
        x = (b.intercept - a.intercept) / (a.slope - b.slope);
        y = a.slope * x + a.intercept;
    }
    return {x, y};
}

void LinesToCorners(const LineHeadOutputs& out, float threshold, DHTData& data) {
    const HoughGeometry geometry(static_cast<float>(data.netHeight), static_cast<float>(data.netWidth));

    data.heatmaps.clear();
    if (out.heatmaps && out.heatmapShape.size() == 4) {
        const int planes = out.heatmapShape[1];
        const int rows = out.heatmapShape[2];
        const int cols = out.heatmapShape[3];
        const size_t planeSize = static_cast<size_t>(rows) * static_cast<size_t>(cols);
        // Each plane is a header over the engine's memory, valid only while that memory is. The
        // const_cast is needed by the cv::Mat constructor; nothing here writes through it.
        for (int e = 0; e < planes; ++e)
            data.heatmaps.emplace_back(rows, cols, CV_32FC1, const_cast<float*>(out.heatmaps) + e * planeSize);
    }
    // A null pointer yields an empty list, which brings the edge count below to 0 and so gives no
    // corners.
    data.coords.assign(out.coords, out.coords ? out.coords + out.coordsCount : out.coords);
    data.coordsVar.assign(out.coordsVar, out.coordsVar ? out.coordsVar + out.coordsVarCount : out.coordsVar);

    data.peakLines.clear();
    for (const cv::Mat& heatmap : data.heatmaps)
        data.peakLines.push_back(LineFromPeak(heatmap, geometry, threshold));

    data.regressionLines.clear();
    const float diagonal = static_cast<float>(std::sqrt(static_cast<double>(data.netWidth) * data.netWidth +
                                                        static_cast<double>(data.netHeight) * data.netHeight));
    // Pairs are (distance, angle), both normalised: 0.5 and 0 in a 256 x 256 space give rho 90.5
    // and a horizontal line. An unpaired last value is skipped.
    for (size_t j = 0; j + 1 < data.coords.size(); j += 2)
        data.regressionLines.push_back(
            LineFromPolar(data.coords[j + 1] * kHalfPi, diagonal * 0.5f * data.coords[j], geometry));

    data.chosenLines.clear();
    data.corners.clear();
    const size_t edges = std::min({data.coordsVar.size() / 2, data.regressionLines.size(), data.peakLines.size()});
    for (size_t i = 0; i < edges; ++i) {
        // The peak decides whether the edge exists, even where the regressed line would be the one
        // chosen.
        if (!data.peakLines[i].valid) {
            data.chosenLines.clear();
            return;
        }
        // A NaN variance counts as not greater than its bound.
        const bool confident = !(static_cast<double>(data.coordsVar[2 * i + 1]) > 0.8) &&
                               !(static_cast<double>(data.coordsVar[2 * i]) > 0.001);
        // Both variances must stay within their bounds for the regressed line to win: 0.0005 and
        // 0.5 select it, 0.002 and 0.5 fall back to the peak.
        data.chosenLines.push_back(confident ? data.regressionLines[i] : data.peakLines[i]);
    }

    const size_t m = data.chosenLines.size();
    const float scaleX = static_cast<float>(data.srcWidth) / static_cast<float>(data.netWidth);
    const float scaleY = static_cast<float>(data.srcHeight) / static_cast<float>(data.netHeight);
    for (size_t k = 0; k < m; ++k) {
        // With four edges, corner 0 joins edges 3 and 0, corner 1 edges 0 and 1, and so on round.
        // The (-1, -1) of parallel lines is scaled too, so at a scale of 7.5 it arrives as -7.5.
        const cv::Point2f p = IntersectLines(data.chosenLines[(k + 3) % m], data.chosenLines[(k + 4) % m]);
        data.corners.emplace_back(p.x * scaleX, p.y * scaleY);
    }
}
