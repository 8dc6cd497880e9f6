/*
 * Turns shapes into log text and completes a model's dynamic input shape from the configured one.
 */
#include "ort_shape.h"

#include <stdexcept>
#include <utility>

std::string ShapeText(const std::vector<int64_t>& shape) {
    std::string text;
    for (size_t i = 0; i < shape.size(); ++i) {
        if (i)
            text += ", ";
        text += std::to_string(shape[i]);
    }
    return text;
}

int64_t CompleteDynamicShape(const std::string& inputName,
                             const std::map<std::string, std::vector<int32_t>>& dynamicShapes,
                             std::vector<int64_t>& shape) {
    const auto found = dynamicShapes.find(inputName);
    if (found == dynamicShapes.end())
        throw std::runtime_error("Can not find dynamic input info: " + inputName);
    const auto& configured = found->second;
    if (configured.size() != shape.size())
        throw std::runtime_error("The dynamic input's shape does not macth the model's: " + inputName);
    // The work is done on a copy that replaces the caller's shape only after the last check, so a
    // throw halfway leaves no half-filled shape.
    std::vector<int64_t> completed = shape;
    for (size_t j = 0; j < completed.size(); ++j) {
        // A model shape {1, 3, -1, -1} with {1, 3, 352, 640} configured becomes {1, 3, 352, 640},
        // 675840 values. With {1, 1, 352, 640} configured, the second dimension throws.
        if (completed[j] == -1)
            completed[j] = configured[j];
        else if (completed[j] != configured[j])
            throw std::runtime_error(
                "The model input has a fixed dimension, but the input dynamic information does not match it.");
    }
    // A zero or negative size would only fail later, inside the runtime or the
    // pre-processing.
    const auto count = ShapeElementCount(completed);
    // No count means a negative dimension or an overflow; zero is a regular count and needs its
    // own test.
    if (!count || *count == 0)
        throw std::runtime_error("The dynamic input's shape is not a valid size: " + inputName);
    shape = std::move(completed);
    return *count;
}
