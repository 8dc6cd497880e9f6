/*
 * Turns the raw planes of an anchor-based head into face boxes with five points, then thins and
 * maps them. DecodeYoloV7Head appends to the list, so it can be called once per head before
 * YoloV7Nms sees all candidates together. MapYoloV7Boxes follows, since decoding and suppression
 * both work in input pixels. The functions keep no state between calls.
 */
#include "yolov7_face_decode.h"

#include "float_convert.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Stays within 0..1 even for extreme input: a very negative value makes the exponential infinite
// and the result 0.
float Sigmoid(float value) {
    return 1.f / (std::exp(-value) + 1.f);
}

// Corners count as inside the box, so x from 10 to 19 is 10 pixels wide. YoloV7Nms adds the same 1
// to its intersections, and the two must agree.
float Area(const _FaceBox& box) {
    return (box.x2 - box.x1 + 1.f) * (box.y2 - box.y1 + 1.f);
}

} // namespace

int64_t YoloV7HeadSize(int anchorCount, int gridHeight, int gridWidth) {
    // Widening the first factor makes the whole product 64-bit.
    return static_cast<int64_t>(anchorCount) * kYoloV7PlanesPerAnchor * gridHeight * gridWidth;
}

bool DecodeYoloV7Head(const YoloV7Head& head, float objThreshold, float scoreThreshold, std::vector<_FaceBox>& out) {
    const int anchorCount = static_cast<int>(head.anchors.size() / 2);
    // Negative sizes are refused first: two of them would multiply to a positive count, and the
    // casts to size_t below would become huge.
    if (head.gridHeight < 0 || head.gridWidth < 0 ||
        static_cast<int64_t>(head.data.size()) < YoloV7HeadSize(anchorCount, head.gridHeight, head.gridWidth))
        return false;

    const size_t plane = static_cast<size_t>(head.gridHeight) * static_cast<size_t>(head.gridWidth);
    const auto stride = static_cast<float>(head.stride);
    for (int a = 0; a < anchorCount; ++a) {
        // Values lie plane after plane, not cell after cell. On a 40 x 40 grid, anchor 1 starts at
        // 21 * 1600 = 33600 and its objectness plane at 33600 + 4 * 1600 = 40000.
        const float* planes = head.data.data() + static_cast<size_t>(a) * kYoloV7PlanesPerAnchor * plane;
        const auto value = [planes, plane](int k, size_t cell) {
            return planes[static_cast<size_t>(k) * plane + cell];
        };
        const double anchorWidth = head.anchors[2 * a];
        const double anchorHeight = head.anchors[2 * a + 1];
        for (int y = 0; y < head.gridHeight; ++y) {
            for (int x = 0; x < head.gridWidth; ++x) {
                const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(head.gridWidth) + x;
                // Tested before anything else is decoded, so a cell without a face costs one
                // exponential.
                const float obj = Sigmoid(value(4, cell));
                if (!(obj >= objThreshold)) // also drops NaN
                    continue;
                const float score = Sigmoid(value(5, cell)) * obj;
                if (!(score >= scoreThreshold))
                    continue;
                // The centre can move from half a cell before the cell to half a cell beyond it. A
                // raw 0 gives the middle: for x = 10 and stride 8, (1 - 0.5 + 10) * 8 = 84.
                const float cx = (2.f * Sigmoid(value(0, cell)) - 0.5f + static_cast<float>(x)) * stride;
                const float cy = (2.f * Sigmoid(value(1, cell)) - 0.5f + static_cast<float>(y)) * stride;
                // The squared factor runs from 0 to 4, so a box is at most four times its anchor
                // in each direction; a raw 0 gives exactly the anchor's size.
                const double tw = 2.0 * Sigmoid(value(2, cell));
                const double th = 2.0 * Sigmoid(value(3, cell));
                const auto w = static_cast<float>(tw * tw * anchorWidth);
                const auto h = static_cast<float>(th * th * anchorHeight);

                _FaceBox box{cx - 0.5f * w, cy - 0.5f * h, cx + 0.5f * w, cy + 0.5f * h, score, {}};
                // The thresholds only look at planes 4 and 5, so a NaN in the four box planes gets
                // this far.
                if (!IsFiniteBox(box.x1, box.y1, box.x2, box.y2, score))
                    continue;
                box.landmarks.reserve(kYoloV7Landmarks);
                for (int l = 0; l < kYoloV7Landmarks; ++l) {
                    // Points are read without a sigmoid, so they may lie far from their cell. A
                    // raw 1 at x = 10 and stride 8 gives (2 - 0.5 + 10) * 8 = 92. Plane 8 + 3 * l,
                    // the point's confidence, is skipped.
                    const double px = (2.0 * value(6 + 3 * l, cell) - 0.5 + x) * stride;
                    const double py = (2.0 * value(7 + 3 * l, cell) - 0.5 + y) * stride;
                    box.landmarks.emplace_back(static_cast<float>(px), static_cast<float>(py));
                }
                out.push_back(std::move(box));
            }
        }
    }
    return true;
}

// With the best box first, a box can only be removed by an earlier one that was itself kept. The
// survivors stay in falling order of score.
void YoloV7Nms(std::vector<_FaceBox>& boxes, float nmsThreshold) {
    std::sort(boxes.begin(), boxes.end(),
              [](const _FaceBox& a, const _FaceBox& b) { return ScoreKey(a.score) > ScoreKey(b.score); });
    const size_t count = boxes.size();
    std::vector<float> areas(count);
    for (size_t i = 0; i < count; ++i)
        areas[i] = Area(boxes[i]);

    std::vector<char> removed(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (removed[i])
            continue;
        const _FaceBox& a = boxes[i];
        for (size_t j = i + 1; j < count; ++j) {
            if (removed[j])
                continue;
            const _FaceBox& b = boxes[j];
            const float w = std::max(0.f, std::min(a.x2, b.x2) - std::max(a.x1, b.x1) + 1.f);
            const float h = std::max(0.f, std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1.f);
            const float inter = w * h;
            // Two 10 x 10 boxes shifted by 2 pixels share 80 pixels: 80 / (100 + 100 - 80) is
            // about 0.67, so a threshold of 0.5 removes the later one. Equality removes too.
            if (inter / (areas[i] + areas[j] - inter) >= nmsThreshold)
                removed[j] = 1;
        }
    }
    // Closes the gaps in place; next never passes i, so no unread box is overwritten.
    size_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        if (removed[i])
            continue;
        if (next != i) // a self-move would empty the point list
            boxes[next] = std::move(boxes[i]);
        ++next;
    }
    boxes.resize(next);
}

// The offset is in input pixels and must go before the division: x = 180 with padX = 20 and sx =
// 0.5 becomes 320. Both factors must be non-zero.
void MapYoloV7Boxes(std::vector<_FaceBox>& boxes, const ScaleParam& scale) {
    const auto padX = static_cast<float>(scale.padX);
    const auto padY = static_cast<float>(scale.padY);
    for (_FaceBox& box : boxes) {
        box.x1 = (box.x1 - padX) / scale.sx;
        box.x2 = (box.x2 - padX) / scale.sx;
        box.y1 = (box.y1 - padY) / scale.sy;
        box.y2 = (box.y2 - padY) / scale.sy;
        const size_t points = std::min<size_t>(box.landmarks.size(), kYoloV7Landmarks);
        for (size_t k = 0; k < points; ++k) {
            box.landmarks[k].x = (box.landmarks[k].x - padX) / scale.sx;
            box.landmarks[k].y = (box.landmarks[k].y - padY) / scale.sy;
        }
    }
}
