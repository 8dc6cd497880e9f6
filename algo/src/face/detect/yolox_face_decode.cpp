/*
 * Decodes one row of values per grid cell into face boxes and brings them to frame pixels.
 * DecodeYoloXOutputs drives the steps: build the cells, collect proposals above the threshold,
 * sort them, pick the survivors, then scale and clip. The order matters, since rows are matched to
 * cells by index and the suppression expects its boxes sorted by falling score. No state is kept
 * between calls.
 */
#include "yolox_face_decode.h"

#include "float_convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The order decides which output row belongs to which cell, so it must follow the order of the
// network's rows.
constexpr std::array<int32_t, 3> kStrides{8, 16, 32};

struct IntRect {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// The size is truncated from the difference, not taken between truncated corners: x from 10.6 to
// 20.4 gives a width of 9, not 10.
IntRect Truncated(const _FaceBox& box) {
    return {TruncToInt(box.x1), TruncToInt(box.y1), TruncToInt(box.x2 - box.x1), TruncToInt(box.y2 - box.y1)};
}

// The area of the intersection, empty when either rectangle is empty.
int64_t IntersectionArea(const IntRect& a, const IntRect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return 0;
    // Signed values matter here: rectangles that lie apart give a negative extent, which the last
    // line turns into 0.
    const int64_t width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int64_t height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The lower bound is applied last, so a negative upper bound still yields 0.
float Clip(float value, float high) {
    return std::max(std::min(value, high), 0.f);
}

} // namespace

// The integer division drops a partial cell at the right or bottom edge. With a width of 640, row
// 8 of the output is the cell x = 8, y = 0 at stride 8, and row 80 starts the next grid line.
std::vector<GridCell> GenerateGridCells(int32_t inputWidth, int32_t inputHeight) {
    std::vector<GridCell> cells;
    for (const int32_t stride : kStrides)
        for (int32_t y = 0; y < inputHeight / stride; ++y)
            for (int32_t x = 0; x < inputWidth / stride; ++x)
                cells.push_back({x, y, stride});
    return cells;
}

// Reads the rows without a bounds check; DecodeYoloXOutputs has compared the row count with the
// cells beforehand.
void GenerateProposals(const std::vector<GridCell>& cells, std::span<const float> output, float scoreThreshold,
                       std::vector<_FaceBox>& proposals) {
    for (size_t r = 0; r < cells.size(); ++r) {
        const float* row = output.data() + kYoloXRowValues * r;
        // Both factors are used as they come, without a sigmoid. The negated comparison below also
        // drops a NaN product.
        const float score = row[4] * row[5];
        if (!(score > scoreThreshold))
            continue;
        const auto stride = static_cast<float>(cells[r].stride);
        // The offset counts in cells from the cell's own corner: x = 10 with an offset of 0.5 at
        // stride 8 gives 84.
        const float cx = (static_cast<float>(cells[r].x) + row[0]) * stride;
        const float cy = (static_cast<float>(cells[r].y) + row[1]) * stride;
        // Sizes are stored as logarithms in units of the stride: 0 means one stride, 8 pixels on
        // the finest grid. A large value can overflow to infinity, which the finite check below
        // must catch.
        const float w = std::exp(row[2]) * stride;
        const float h = std::exp(row[3]) * stride;
        const float left = cx - 0.5f * w;
        const float top = cy - 0.5f * h;
        if (!IsFiniteBox(left, top, left + w, top + h, score))
            continue;
        proposals.push_back({left, top, left + w, top + h, score, {}});
    }
}

// Both bounds are inclusive, and equal scores may change their order.
void SortByScore(std::vector<_FaceBox>& boxes, int left, int right) {
    // Recursing into the smaller part and looping over the larger one bounds the depth
    // and gives the same order as recursing into both.
    while (left < right) {
        const float pivot = boxes[static_cast<size_t>((left + right) / 2)].score;
        int i = left;
        int j = right;
        while (i <= j) {
            // Both scans stop at a score equal to the pivot, which keeps the indexes inside the
            // range. For 3, 9, 5 the pivot is 9: the first swap gives 9, 3, 5, and the next round
            // sorts the remaining two.
            while (boxes[static_cast<size_t>(i)].score > pivot)
                ++i;
            while (boxes[static_cast<size_t>(j)].score < pivot)
                --j;
            if (i <= j) {
                std::swap(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        }
        // The part sorted by recursion is never the larger one, so the depth grows with the
        // logarithm of the count.
        if (j - left < right - i) {
            SortByScore(boxes, left, j);
            left = i;
        } else {
            SortByScore(boxes, i, right);
            right = j;
        }
    }
}

// Each box is compared with the survivors only, so a box that was dropped cannot drop others.
std::vector<size_t> NmsSortedBoxes(const std::vector<_FaceBox>& boxes, float nmsThreshold) {
    std::vector<IntRect> rects;
    std::vector<float> areas;
    rects.reserve(boxes.size());
    areas.reserve(boxes.size());
    for (const _FaceBox& box : boxes) {
        rects.push_back(Truncated(box));
        areas.push_back(static_cast<float>(rects.back().width * rects.back().height));
    }

    std::vector<size_t> picked;
    for (size_t i = 0; i < boxes.size(); ++i) {
        bool keep = true;
        for (const size_t p : picked) {
            const auto inter = static_cast<float>(IntersectionArea(rects[i], rects[p]));
            // Two 10 x 10 rectangles shifted by 2 pixels give 80 / 120, about 0.67, and the later
            // one goes at 0.45. Equality keeps the box. Two boxes less than a pixel wide divide 0
            // by 0, and the NaN compares false, so both stay.
            if (inter / (areas[i] + areas[p] - inter) > nmsThreshold)
                keep = false;
        }
        if (keep)
            picked.push_back(i);
    }
    return picked;
}

bool DecodeYoloXOutputs(std::span<const float> output, const YoloXDecodeParam& param, std::vector<_FaceBox>& out) {
    const std::vector<GridCell> cells = GenerateGridCells(param.inputWidth, param.inputHeight);
    // The division counts whole rows, so surplus values at the end neither help nor harm.
    if (output.size() / kYoloXRowValues < cells.size())
        return false;

    std::vector<_FaceBox> proposals;
    GenerateProposals(cells, output, param.scoreThreshold, proposals);
    if (!proposals.empty())
        SortByScore(proposals, 0, static_cast<int>(proposals.size()) - 1);
    const std::vector<size_t> picked = NmsSortedBoxes(proposals, param.nmsThreshold);

    // The highest allowed coordinate is the last pixel, for example 1279 in a frame 1280 wide.
    const auto right = static_cast<float>(param.frameWidth - 1);
    const auto bottom = static_cast<float>(param.frameHeight - 1);
    out.resize(picked.size());
    for (size_t k = 0; k < picked.size(); ++k) {
        // The picked indexes refer to the sorted proposals, so the faces come out best first.
        const _FaceBox& box = proposals[picked[k]];
        // Dividing by the scale leads back to the frame: at 0.5, an x2 of 645 becomes 1290 and is
        // clipped to 1279 in a frame 1280 wide.
        out[k] = {Clip(box.x1 / param.scale, right),
                  Clip(box.y1 / param.scale, bottom),
                  Clip(box.x2 / param.scale, right),
                  Clip(box.y2 / param.scale, bottom),
                  box.score,
                  {}};
    }
    return true;
}
