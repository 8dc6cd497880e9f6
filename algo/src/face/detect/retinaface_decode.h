// Decoding of the prior-box face network's outputs, on plain buffers: prior boxes
// on three feature-map scales, variance-scaled offsets, score threshold, suppression
// and clamping into the frame.
#pragma once

#include "face_nms.h"
#include "tqalgo/face_records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A prior box: centre and size, normalised to the network input's width and height.
struct RetinaAnchor {
    float cx = 0.f;
    float cy = 0.f;
    float w = 0.f;
    float h = 0.f;
};

// Level by level (steps 8, 16, 32), row by row, column by column, then the level's
// minimum sizes; feature maps of ceil(input / step) cells.
std::vector<RetinaAnchor> GenerateRetinaAnchors(float inputHeight, float inputWidth);

struct RetinaOutputs {
    std::span<const float> bbox;      // per anchor dx, dy, dw, dh
    std::span<const float> conf;      // per anchor background, face
    std::span<const float> landmarks; // per anchor landmarkValues values, as x, y pairs
    size_t landmarkValues = 10;
};

// Candidates beyond this count end the decoding (one more is still taken).
inline constexpr size_t kRetinaMaxCandidates = 30000;

// Replaces candidates by the anchors whose face score reaches the threshold, in
// anchor order and frame pixels. False, before reading anything, when an output
// holds fewer rows than there are anchors.
bool DecodeRetinaCandidates(const std::vector<RetinaAnchor>& anchors, const RetinaOutputs& outputs,
                            float scoreThreshold, int frameWidth, int frameHeight, std::vector<DetBox>& candidates);

struct RetinaSuppression {
    float nmsThreshold = 0.4f;
    uint32_t topK = 400;
    int32_t nmsType = kNmsHard;
};

// Suppresses the candidates and replaces faces by the survivors, best first, their
// corners clamped into the frame (the landmark points are not).
void RetinaFacesFromCandidates(std::vector<DetBox>& candidates, const RetinaSuppression& suppression, int frameWidth,
                               int frameHeight, std::vector<_FaceBox>& faces);
