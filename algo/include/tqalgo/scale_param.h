#pragma once

#include "tqalgo/algo_export.h"

#include <cstdint>

// Mapping from source pixels to network-input pixels: a network-input point
// (x, y) maps back to ((x - padX) / sx, (y - padY) / sy).
struct TQALGO_API ScaleParam {
    float sx = 1.0f;
    float sy = 1.0f;
    int32_t padX = 0;
    int32_t padY = 0;
};
