// Tensor shapes as the engine checks, completes and logs them.
#pragma once

#include "infer/tensor_shape.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// "1, 3, 352, 640"
std::string ShapeText(const std::vector<int64_t>& shape);

// Replaces every -1 of the model's shape by the configured value at its place and
// returns the element count. Throws std::runtime_error, leaving the shape as it
// was, when the input has no entry or the entry has another rank, contradicts a
// fixed dimension or does not give a positive size.
int64_t CompleteDynamicShape(const std::string& inputName,
                             const std::map<std::string, std::vector<int32_t>>& dynamicShapes,
                             std::vector<int64_t>& shape);
