// The engine's tensors as the stages keep them: names in the engine's order, shapes
// narrowed to int32 and, where asked, each tensor's element count.
#pragma once

#include "infer/tensor_shape.h"
#include "tqalgo/infer_types.h"

#include <cstdint>
#include <string>
#include <vector>

// The element count of a stage's tensor; 0 when it is not known (a dynamic or
// overflowing shape), which every size check then refuses.
inline int64_t StageElementCount(const std::vector<int32_t>& shape) {
    return ShapeElementCount({shape.begin(), shape.end()}).value_or(0);
}

// Replaces the lists' content. A count is the product of the dimensions, 1 for none.
inline void ListTensors(const TensorShapeMap& tensors, std::vector<std::string>& names,
                        std::vector<std::vector<int32_t>>& shapes, std::vector<int64_t>* counts = nullptr) {
    names.clear();
    shapes.clear();
    if (counts)
        counts->clear();
    for (const auto& [name, shape] : tensors) {
        names.push_back(name);
        shapes.emplace_back(shape.begin(), shape.end());
        if (counts)
            counts->push_back(ShapeElementCount(shape).value_or(0));
    }
}
