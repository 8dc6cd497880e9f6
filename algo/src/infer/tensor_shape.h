// The number of values a tensor of a given shape holds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The product of the dimensions: 1 for a scalar (no dimension), 0 when a dimension
// is 0 (an empty tensor); none when a dimension is negative (dynamic, so the count is
// not known yet) or the product overflows.
std::optional<int64_t> ShapeElementCount(const std::vector<int64_t>& shape);
