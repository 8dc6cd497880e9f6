// The voting operation's reference evaluation, as the voting network's operation
// computes it: tables given by the caller, halves rounded away from zero, the output
// cleared first and the channels of each batch item spread over threads.
#pragma once

#include <cstdint>
#include <vector>

struct HoughTensors {
    const float* features = nullptr;   // (N, C, H, W)
    std::vector<int32_t> featureShape; // N, C, H, W
    const float* sinTable = nullptr;   // at least numAngle values
    const float* cosTable = nullptr;   // at least numAngle values
    float* output = nullptr;           // (N, C, numAngle, numRho)
    std::vector<int32_t> outputShape;  // N, C, numAngle, numRho
};

// maxThreads 0 takes the scheduler's own limit. Every thread writes the planes of its
// own channels only, so the result is the same for any thread count. False when a
// shape is not four-dimensional or a pointer is missing; votes outside the map are
// dropped.
bool HoughEvaluate(const HoughTensors& tensors, int maxThreads = 0);
