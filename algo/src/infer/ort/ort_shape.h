// Tensor shapes as the engine checks, completes and logs them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The product of the dimensions; none for a negative dimension or an overflow.
std::optional<int64_t> ShapeElementCount(const std::vector<int64_t>& shape);

// "1, 3, 352, 640"
std::string ShapeText(const std::vector<int64_t>& shape);

// Replaces every -1 of the model's shape by the configured value at its place and
// returns the element count. Throws std::runtime_error, leaving the shape as it
// was, when the input has no entry or the entry has another rank, contradicts a
// fixed dimension or does not give a positive size.
int64_t CompleteDynamicShape(const std::string& inputName,
                             const std::map<std::string, std::vector<int32_t>>& dynamicShapes,
                             std::vector<int64_t>& shape);
