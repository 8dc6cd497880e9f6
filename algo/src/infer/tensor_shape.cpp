/*
 * Multiplies a shape's dimensions, checking for overflow by division before each step.
 */
#include "tensor_shape.h"

#include <limits>

std::optional<int64_t> ShapeElementCount(const std::vector<int64_t>& shape) {
    // Negative dimensions are sought first, so {0, -1} gives none and not 0.
    for (const int64_t dimension : shape)
        if (dimension < 0)
            return std::nullopt;
    int64_t count = 1;
    for (const int64_t dimension : shape) {
        if (dimension == 0)
            return 0;
        if (count > std::numeric_limits<int64_t>::max() / dimension)
            return std::nullopt;
        count *= dimension;
    }
    return count;
}
