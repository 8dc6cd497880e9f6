// Decoding of the anchor-free face network's output, on plain buffers: one row of
// six values per grid cell over strides 8, 16 and 32, a score threshold, a sort by
// score, suppression on integer rectangles and the mapping back to the frame with
// clipping.
#pragma once

#include "tqalgo/face_records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr size_t kYoloXRowValues = 6; // dx, dy, dw, dh, objectness, class score

struct GridCell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t stride = 0;
};

// Stride by stride (8, 16, 32), row by row, column by column.
std::vector<GridCell> GenerateGridCells(int32_t inputWidth, int32_t inputHeight);

// Appends a box for every cell whose objectness times class score exceeds the
// threshold, in cell order and input pixels. The output holds a row per cell.
void GenerateProposals(const std::vector<GridCell>& cells, std::span<const float> output, float scoreThreshold,
                       std::vector<_FaceBox>& proposals);

// In-place quicksort of [left, right] by falling score.
void SortByScore(std::vector<_FaceBox>& boxes, int left, int right);

// Indices of the boxes (sorted by score) that no earlier survivor overlaps by more
// than the threshold, measured on their truncated integer rectangles.
std::vector<size_t> NmsSortedBoxes(const std::vector<_FaceBox>& boxes, float nmsThreshold);

struct YoloXDecodeParam {
    int32_t inputWidth = 640;
    int32_t inputHeight = 352;
    float scale = 1.f; // frame pixels to input pixels
    int frameWidth = 0;
    int frameHeight = 0;
    float scoreThreshold = 0.3f;
    float nmsThreshold = 0.45f;
};

// Replaces out by the surviving faces in frame pixels, clipped to the frame, without
// points. False, before reading, when the output holds fewer rows than grid cells.
bool DecodeYoloXOutputs(std::span<const float> output, const YoloXDecodeParam& param, std::vector<_FaceBox>& out);
