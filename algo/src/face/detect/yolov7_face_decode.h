// Decoding of the anchor-based face network's heads, on plain buffers: sigmoid
// decoding with three anchors per head, objectness and score thresholds, greedy
// suppression with inclusive pixel areas, and the mapping back to the frame.
#pragma once

#include "tqalgo/face_records.h"
#include "tqalgo/scale_param.h"

#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kYoloV7Landmarks = 5;
// Box (4), objectness, class score, then x, y and an unused confidence per point.
inline constexpr int kYoloV7PlanesPerAnchor = 6 + 3 * kYoloV7Landmarks;

// One output head: planes of gridHeight x gridWidth cells, kYoloV7PlanesPerAnchor
// per anchor; anchors as width, height pairs in input pixels.
struct YoloV7Head {
    std::span<const float> data;
    int gridHeight = 0;
    int gridWidth = 0;
    int stride = 0;
    std::span<const int32_t> anchors;
};

// Values the head's buffer must hold.
int64_t YoloV7HeadSize(int anchorCount, int gridHeight, int gridWidth);

// Appends the head's candidates (input pixels, five points each): anchor by anchor,
// row by row, column by column. False, before reading, when the buffer is too small.
bool DecodeYoloV7Head(const YoloV7Head& head, float objThreshold, float scoreThreshold, std::vector<_FaceBox>& out);

// Sorts by falling score and removes every box that overlaps a better kept one by
// at least the threshold.
void YoloV7Nms(std::vector<_FaceBox>& boxes, float nmsThreshold);

// From network-input pixels to frame pixels; nothing is clipped.
void MapYoloV7Boxes(std::vector<_FaceBox>& boxes, const ScaleParam& scale);
