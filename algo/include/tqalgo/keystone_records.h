// The keystone module's in-memory initialisation parameters.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/inference_param.h"

#include <cstdint>

struct TQALGO_API KstParam {
    float detThreshold = 0.98f; // minimum heatmap peak of a line
    int32_t algoType = 0;       // 0 deep Hough transform, the only one
    // Shared by the three stages of the line detector; its OpenCL switch is the module's.
    _InferenceParam inferenceParam;
};
