/*
 * Builds the anchor grid and turns raw network outputs into face boxes. Anchors are fractions of
 * the network input, so multiplying decoded values by the frame size gives frame pixels directly.
 * Decoding filters by score and finiteness, then the second stage suppresses overlaps and clamps
 * what is left to the frame.
 */
#include "retinaface_decode.h"

#include "float_convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<float, 3> kSteps{8.f, 16.f, 32.f};
// One pair of anchor sizes, in input pixels, for each step above; both tables must keep the same
// level order.
constexpr std::array<std::array<float, 2>, 3> kMinSizes{{{16.f, 32.f}, {64.f, 128.f}, {256.f, 512.f}}};
constexpr float kCentreVariance = 0.1f;
constexpr float kSizeVariance = 0.2f;
constexpr const char* kFaceLabel = "face";
constexpr int32_t kFaceClass = 1;

float Clamp(float value, float high) {
    return std::min(std::max(value, 0.f), high);
}

} // namespace

// The nesting of level, row, column and size fixes the anchor order, which must equal the
// network's row order. For a 640 by 352 input the first anchor is centred at 4/640 = 0.00625 and
// 4/352 = 0.0114, with width 16/640 = 0.025.
std::vector<RetinaAnchor> GenerateRetinaAnchors(float inputHeight, float inputWidth) {
    std::vector<RetinaAnchor> anchors;
    for (size_t level = 0; level < kSteps.size(); ++level) {
        const float step = kSteps[level];
        // Rounded up so a partial cell at the edge still gets anchors: height 360 at step 32 is
        // 11.25, hence 12 rows.
        const int rows = static_cast<int>(std::ceil(inputHeight / step));
        const int cols = static_cast<int>(std::ceil(inputWidth / step));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                for (const float minSize : kMinSizes[level])
                    anchors.push_back({step * (static_cast<float>(c) + 0.5f) / inputWidth,
                                       (static_cast<float>(r) + 0.5f) * step / inputHeight, minSize / inputWidth,
                                       minSize / inputHeight});
    }
    return anchors;
}

bool DecodeRetinaCandidates(const std::vector<RetinaAnchor>& anchors, const RetinaOutputs& outputs,
                            float scoreThreshold, int frameWidth, int frameHeight, std::vector<DetBox>& candidates) {
    const size_t count = anchors.size();
    const size_t lmValues = outputs.landmarkValues;
    // Checked before any indexing, and before the clear, so a refusal leaves candidates as they
    // were. Dividing the sizes avoids an overflow that multiplying the count could cause.
    if (outputs.bbox.size() / 4 < count || outputs.conf.size() / 2 < count ||
        (lmValues && outputs.landmarks.size() / lmValues < count))
        return false;

    candidates.clear();
    const auto width = static_cast<float>(frameWidth);
    const auto height = static_cast<float>(frameHeight);
    for (size_t i = 0; i < count; ++i) {
        // Each conf row holds two values, and the second is used as the face score.
        const float score = outputs.conf[2 * i + 1];
        if (!(score >= scoreThreshold)) // also drops a NaN score
            continue;
        const RetinaAnchor& a = anchors[i];
        const float* box = outputs.bbox.data() + 4 * i;
        // The offset is scaled by the anchor's size: 1 with width 0.025 and centre 0.00625 gives
        // 0.00875, or 5.6 pixels in a 640-wide frame.
        const float cx = kCentreVariance * box[0] * a.w + a.cx;
        const float cy = kCentreVariance * box[1] * a.h + a.cy;
        // The exponential keeps the size from going negative, and an offset of 0 gives the
        // anchor's own width.
        const float w = std::exp(kSizeVariance * box[2]) * a.w;
        const float h = std::exp(kSizeVariance * box[3]) * a.h;

        DetBox candidate;
        candidate.x1 = (cx - 0.5f * w) * width;
        candidate.y1 = (cy - 0.5f * h) * height;
        candidate.x2 = (cx + 0.5f * w) * width;
        candidate.y2 = (cy + 0.5f * h) * height;
        candidate.score = score;
        // A large size offset can overflow the exponential to infinity, which is caught here.
        if (!IsFiniteBox(candidate.x1, candidate.y1, candidate.x2, candidate.y2, score))
            continue;
        // Whole x, y pairs only: an odd trailing value has no partner in its row.
        const float* lm = lmValues ? outputs.landmarks.data() + lmValues * i : nullptr;
        for (size_t k = 0; k + 1 < lmValues; k += 2)
            candidate.landmarks.emplace_back((kCentreVariance * lm[k] * a.w + a.cx) * width,
                                             (kCentreVariance * lm[k + 1] * a.h + a.cy) * height);
        candidate.label = kFaceLabel;
        candidate.classId = kFaceClass;
        candidate.valid = true;
        candidates.push_back(std::move(candidate));
        if (candidates.size() > kRetinaMaxCandidates)
            break;
    }
    return true;
}

// Clamping comes after suppression, so overlaps are measured on the unclamped boxes. The faces
// keep the order of kept.
void RetinaFacesFromCandidates(std::vector<DetBox>& candidates, const RetinaSuppression& suppression, int frameWidth,
                               int frameHeight, std::vector<_FaceBox>& faces) {
    std::vector<DetBox> kept;
    FaceBoxNms(candidates, kept, suppression.nmsThreshold, suppression.topK, suppression.nmsType);
    // Corners are inclusive pixel positions, so a 640-wide frame ends at 639.
    const auto right = static_cast<float>(frameWidth - 1);
    const auto bottom = static_cast<float>(frameHeight - 1);
    faces.clear();
    faces.reserve(kept.size());
    // The points are moved out of kept, which is not used again; unlike the corners, they are not
    // clamped and may lie outside the frame.
    for (DetBox& box : kept)
        faces.push_back({Clamp(box.x1, right), Clamp(box.y1, bottom), Clamp(box.x2, right), Clamp(box.y2, bottom),
                         box.score, std::move(box.landmarks)});
}
