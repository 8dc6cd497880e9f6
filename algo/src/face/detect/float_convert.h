// Float conversions for the face decoders that stay defined for any network output.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A sort key under which NaN scores rank lowest, so a sort by score stays a strict
// weak ordering whatever a network delivers.
inline float ScoreKey(float score) {
    return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score;
}

// Truncation toward zero, saturated to the int32 range (NaN gives 0): a plain cast of
// an out-of-range float is undefined.
inline int32_t TruncToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A candidate box whose corners and score are all finite. Anything else is dropped
// before suppression: NaN passes every clamp, and an infinite score poisons a blend.
inline bool IsFiniteBox(float x1, float y1, float x2, float y2, float score) {
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) && std::isfinite(score);
}
