/*
 * Reduces overlapping candidate boxes to one box per cluster. FaceBoxNms sorts by score, lets the
 * best box not yet taken gather those overlapping it, and emits either that box or a blend of the
 * cluster. Class-aware mode moves the corners before the comparison and moves the emitted boxes
 * back afterwards.
 */
#include "face_nms.h"

#include "float_convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The absolute value keeps the area from going negative when the corners are swapped on one axis:
// width -3 and height 4 give 12.
float DetBox::Area() const {
    return std::fabs(Width() * Height());
}

IntDetBox DetBox::ToInt() const {
    return {TruncToInt(x1), TruncToInt(y1), TruncToInt(x2), TruncToInt(y2), score, label, classId, valid};
}

// Boxes (0,0,9,9) and (5,0,14,9) share 5 by 10 pixels, so the result is 50 / (100 + 100 - 50),
// about 0.33.
float BoxIoUPlusOne(const DetBox& a, const DetBox& b) {
    const float ih = std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1.f;
    const float iw = std::min(a.x2, b.x2) - std::max(a.x1, b.x1) + 1.f;
    if (ih <= 0.f || iw <= 0.f)
        return std::numeric_limits<float>::min();
    const float inter = iw * ih;
    return inter / (a.Area() + b.Area() - inter);
}

namespace {

constexpr float kClassOffset = 4096.f;

// Class 2 moves by 8192 on both axes, which keeps boxes of different classes apart as long as
// coordinates span less than 4096.
void ShiftByClass(std::vector<DetBox>::iterator first, std::vector<DetBox>::iterator last, float sign) {
    for (; first != last; ++first) {
        DetBox& box = *first;
        const float offset = sign * static_cast<float>(box.classId) * kClassOffset;
        box.x1 += offset;
        box.y1 += offset;
        box.x2 += offset;
        box.y2 += offset;
    }
}

// exp(score)-weighted mean of the cluster's corners and scores. The weights are taken
// relative to the cluster's best score, which leaves them unchanged and keeps exp()
// from overflowing on large scores.
DetBox Blend(const std::vector<DetBox>& boxes, const std::vector<size_t>& cluster) {
    double best = -std::numeric_limits<double>::infinity();
    for (const size_t k : cluster)
        best = std::max(best, static_cast<double>(boxes[k].score));
    double total = 0;
    for (const size_t k : cluster)
        total += std::exp(static_cast<double>(boxes[k].score) - best);
    DetBox blended;
    for (const size_t k : cluster) {
        const DetBox& box = boxes[k];
        // Scores 2 and 1 get the weights 1 / 1.368 = 0.73 and 0.37 / 1.368 = 0.27.
        const auto weight = static_cast<float>(std::exp(static_cast<double>(box.score) - best) / total);
        blended.x1 += weight * box.x1;
        blended.y1 += weight * box.y1;
        blended.x2 += weight * box.x2;
        blended.y2 += weight * box.y2;
        blended.score += weight * box.score;
    }
    blended.valid = true;
    return blended;
}

} // namespace

void FaceBoxNms(std::vector<DetBox>& candidates, std::vector<DetBox>& kept, float iouThreshold, uint32_t limit,
                int32_t type) {
    const size_t count = candidates.size();
    if (count == 0)
        return;
    std::sort(candidates.begin(), candidates.end(),
              [](const DetBox& a, const DetBox& b) { return ScoreKey(a.score) > ScoreKey(b.score); });
    // The caller's list may already hold boxes; only those appended from here on carry the class
    // offset to be removed.
    const size_t firstKept = kept.size();
    if (type == kNmsClassAware)
        ShiftByClass(candidates.begin(), candidates.end(), 1.f);

    std::vector<int32_t> taken(count, 0);
    std::vector<size_t> cluster;
    uint32_t keptCount = 0;
    for (size_t j = 0; j < count; ++j) {
        if (taken[j])
            continue;
        taken[j] = 1;
        cluster.assign(1, j);
        // Overlap is measured against the seed j only, so two members of a cluster need not
        // overlap each other. The sort guarantees that no later box scores higher than the seed.
        for (size_t i = j + 1; i < count; ++i) {
            if (!taken[i] && BoxIoUPlusOne(candidates[j], candidates[i]) > iouThreshold) {
                taken[i] = 1;
                cluster.push_back(i);
            }
        }
        kept.push_back(type == kNmsBlend ? Blend(candidates, cluster) : candidates[j]);
        if (++keptCount >= limit)
            break;
    }

    if (type == kNmsClassAware)
        ShiftByClass(kept.begin() + static_cast<std::ptrdiff_t>(firstKept), kept.end(), -1.f);
}
