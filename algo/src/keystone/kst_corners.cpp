/*
 * Takes corners from the pipeline's picture back to the frame, then sorts them and drops
 * implausible quadrilaterals; neither step keeps state.
 */
#include "keystone/kst_corners.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

namespace {

float Distance(const cv::Point2f& a, const cv::Point2f& b) {
    return std::sqrt(std::pow(a.y - b.y, 2.0f) + std::pow(a.x - b.x, 2.0f));
}

} // namespace

std::vector<cv::Point2f> MapCornersToFrame(const std::vector<cv::Point2f>& corners, const KstPreInfo& info) {
    std::vector<cv::Point2f> mapped;
    const float offset = static_cast<float>(info.offset);
    for (const cv::Point2f& p : corners) {
        // The crop moved only one axis, so only that one gets the offset. With scale 1.5 and
        // offset 160 on the columns, (100, 50) becomes (310, 75).
        if (info.offsetOnRows)
            mapped.emplace_back(info.scale * p.x, info.scale * p.y + offset);
        else
            mapped.emplace_back(info.scale * p.x + offset, info.scale * p.y);
    }
    return mapped;
}

void OrderCorners(std::vector<cv::Point2f>& corners) {
    if (corners.empty())
        return;
    cv::Point2f sum(0.f, 0.f);
    for (const cv::Point2f& p : corners)
        sum += p;
    const float count = static_cast<float>(corners.size());
    const cv::Point2f centre(sum.x / count, sum.y / count);
    // The angles run from 0 to 360 degrees with y downwards: about 315 for top-right, 225 for
    // top-left, 135 for bottom-left and 45 for bottom-right.
    std::sort(corners.begin(), corners.end(), [&centre](const cv::Point2f& a, const cv::Point2f& b) {
        return cv::fastAtan2(a.y - centre.y, a.x - centre.x) > cv::fastAtan2(b.y - centre.y, b.x - centre.x);
    });
    // Any other number of corners is returned sorted but unchecked.
    if (corners.size() != 4)
        return;
    // A corner the line head could not place (NaN or infinite), or a quadrilateral
    // collapsed to a point (0 / 0), is no shape at all: only a finite ratio inside
    // the bounds passes.
    const bool finite = std::all_of(corners.begin(), corners.end(),
                                    [](const cv::Point2f& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    // After the sort, corners 0 and 2 are opposite, as are 1 and 3. Diagonals of 100 and 140 give
    // 0.71 and pass; 140 and 100 give 1.4 and are dropped.
    const double ratio = static_cast<double>(Distance(corners[0], corners[2])) / Distance(corners[1], corners[3]);
    if (!finite || !std::isfinite(ratio) || ratio > 1.35 || ratio < 0.65)
        corners.clear();
}
