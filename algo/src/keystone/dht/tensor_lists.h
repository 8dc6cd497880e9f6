// The engine's tensors as the stages keep them: names in the engine's order, shapes
// narrowed to int32 and, where asked, each tensor's element count.
#pragma once

#include "tqalgo/infer_types.h"

#include <cstdint>
#include <string>
#include <vector>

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
        if (counts) {
            int64_t count = 1;
            for (const int64_t dim : shape)
                count *= dim;
            counts->push_back(count);
        }
    }
}
