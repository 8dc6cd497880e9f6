/*
 * Works on plain boxes for tracking mode: overlap, smoothing towards earlier boxes and the limit
 * on their number. All three use only the corners; scores and landmarks travel along unchanged.
 */
#include "face/detect_align/face_tracker.h"

#include <algorithm>
#include <utility>

float BoxIoU(const _FaceBox& a, const _FaceBox& b) {
    const float w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
    const float h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
    const float intersection = std::max(h, 0.f) * std::max(w, 0.f);
    const float unionArea = (b.x2 - b.x1) * (b.y2 - b.y1) + (a.x2 - a.x1) * (a.y2 - a.y1) - intersection;
    // Written as a negation so that a NaN union also returns 0.
    if (!(unionArea > 0.f))
        return 0.f;
    return intersection / unionArea;
}

void SmoothBoxes(const std::vector<_FaceBox>& oldBoxes, std::vector<_FaceBox>& newBoxes, float iouThreshold,
                 float factor) {
    if (oldBoxes.empty())
        return;
    const float keep = 1.f - factor;
    for (_FaceBox& box : newBoxes) {
        for (const _FaceBox& old : oldBoxes) {
            if (!(BoxIoU(box, old) > iouThreshold))
                continue;
            // With factor 0.3, an old x1 of 100 and a new one of 110 give 103.
            box.x1 = keep * old.x1 + factor * box.x1;
            box.y1 = keep * old.y1 + factor * box.y1;
            box.x2 = keep * old.x2 + factor * box.x2;
            box.y2 = keep * old.y2 + factor * box.y2;
            // Without this, a second overlapping old box would pull the already moved box again.
            break;
        }
    }
}

void KeepLargestFaces(std::vector<_FaceBox>& boxes, int32_t limit) {
    if (limit > 100)
        return;
    std::vector<std::pair<_FaceBox, float>> kept;
    kept.reserve(boxes.size());
    for (_FaceBox& box : boxes) {
        const float area = (box.x2 - box.x1) * (box.y2 - box.y1);
        kept.emplace_back(std::move(box), area);
        // At most limit + 1 entries are held at a time. Areas 4, 9, 1, 6 with limit 2 drop 1, then
        // 4, and leave 9, 6. A limit of 0 or less leaves nothing.
        if (static_cast<int64_t>(kept.size()) > limit) {
            // min_element keeps the first of equal smallest.
            const auto smallest = std::min_element(kept.begin(), kept.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
            kept.erase(smallest);
        }
    }
    // The entries were moved from above, so the vector is rebuilt from kept.
    boxes.clear();
    for (auto& entry : kept)
        boxes.push_back(std::move(entry.first));
}
