/*
 * Matches faces between consecutive tracking calls and turns their landmarks into the boxes for
 * the next one. Track works on a copy of the faces, compares rectangles with RectIoU, steadies
 * matched landmarks with SmoothLandmarks and then records the result as the new previous state.
 * The three recorded vectors run in parallel, one entry per face, and must be replaced together.
 */
#include "face/detect_align/face_tracker.h"

#include "face/detect_align/face_det_align_crop.h"
#include "infer/algo_log.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

void FaceTracker::Track(const std::vector<_FaceInfo>& faces, std::vector<_FaceBox>& boxes) {
    boxes.clear();
    std::vector<_FaceInfo> current = faces;
    std::vector<cv::Rect> rects;
    rects.reserve(current.size());
    for (const _FaceInfo& face : current)
        rects.push_back(cv::boundingRect(face.landmarks));

    // Empty on the first call and after a call without faces. The test also ensures that index 0,
    // the default of chosen, exists.
    if (!m_taken.empty()) {
        // Matching is greedy in the order of the faces: an earlier face takes its best partner
        // even if a later one would overlap it more.
        for (size_t i = 0; i < current.size(); ++i) {
            float best = 0.f;
            size_t chosen = 0;
            for (size_t j = 0; j < m_prevRects.size(); ++j) {
                if (m_taken[j])
                    continue;
                const float iou = RectIoU(rects[i], m_prevRects[j]);
                if (iou > best) {
                    best = iou;
                    chosen = j;
                }
            }
            // Marked even without a match: the first previous face is then used up.
            m_taken[chosen] = true;
            // An overlap of exactly the threshold does not count as a match.
            if (best > m_matchIouThreshold)
                SmoothLandmarks(current[i].landmarks, m_prevFaces[chosen].landmarks, m_smoothWeight, m_distThreshold);
        }
        for (const _FaceInfo& face : current)
            boxes.push_back(BoxOfRect(cv::boundingRect(face.landmarks), face.detBox.score));
    } else {
        for (size_t i = 0; i < current.size(); ++i)
            boxes.push_back(BoxOfRect(rects[i], current[i].detBox.score));
    }

    // The rectangles are those of the raw landmarks while the faces hold the smoothed ones, so
    // overlap is judged on measured positions and smoothing builds on its own earlier result.
    m_prevRects = std::move(rects);
    m_prevFaces = std::move(current);
    m_taken.assign(m_prevFaces.size(), false);
}

void SmoothLandmarks(std::vector<cv::Point2f>& current, const std::vector<cv::Point2f>& previous, float weight,
                     float distThreshold) {
    if (current.size() != previous.size()) {
        ALGO_LOGW << "Landmark counts differ (" << current.size() << " now, " << previous.size()
                  << " before), not smoothed.";
        return;
    }
    for (size_t k = 0; k < current.size(); ++k) {
        cv::Point2f& point = current[k];
        const cv::Point2f& before = previous[k];
        const float dy = point.y - before.y;
        const float dx = point.x - before.x;
        const float distance =
            std::sqrt(static_cast<float>(std::pow(double{dy}, 2)) + static_cast<float>(std::pow(double{dx}, 2)));
        // With threshold 2 and weight 0.5, a point going from (100, 100) to (101, 101) moved 1.41
        // and snaps back, while one going to (104, 100) ends at (102, 100). Slow drift is not
        // lost: the old position stays put until the distance reaches the threshold.
        if (distThreshold > distance) {
            point = before;
        } else {
            point.x = weight * point.x + (1.f - weight) * before.x;
            point.y = (1.f - weight) * before.y + weight * point.y;
        }
    }
}

float RectIoU(const cv::Rect& a, const cv::Rect& b) {
    const int left = std::max(a.x, b.x);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y, b.y);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    const float w = static_cast<float>(right) - static_cast<float>(left);
    const float h = static_cast<float>(bottom) - static_cast<float>(top);
    // Clamping each extent first keeps two negative ones from multiplying into a false overlap.
    // Two 10 x 10 rectangles shifted by 3 share 70 of 130, about 0.54; shifted by 5 they share 50
    // of 150, about 0.33.
    const float intersection = std::max(h, 0.f) * std::max(w, 0.f);
    const float areas = static_cast<float>(a.height) * static_cast<float>(a.width) +
                        static_cast<float>(b.height) * static_cast<float>(b.width);
    const float unionArea = areas - intersection;
    // Two empty rectangles: nothing to compare, no overlap.
    if (!(unionArea > 0.f))
        return 0.f;
    return intersection / unionArea;
}
