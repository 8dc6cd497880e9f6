#include "tensor_lookup.h"

#include "infer/algo_log.h"
#include "infer/tensor_shape.h"

const std::vector<int64_t>* FindTensorShape(const TensorShapeMap& shapes, const std::string& name, const char* tag) {
    const auto found = shapes.find(name);
    if (found == shapes.end()) {
        ALGO_LOG_TAG(plog::error, tag) << name << "'s shape not found.";
        return nullptr;
    }
    return &found->second;
}

bool FindOutputData(const InferResultMap& results, const std::string& name, const std::vector<int64_t>& shape,
                    const char* tag, std::span<const float>& data) {
    data = {};
    const auto found = results.find(name);
    if (found == results.end()) {
        ALGO_LOG_TAG(plog::error, tag) << name << "'s out not found.";
        return false;
    }
    // The engine sizes each buffer by the shape it reported at loading.
    if (found->second)
        data = std::span<const float>(found->second, static_cast<size_t>(ShapeElementCount(shape).value_or(0)));
    return true;
}

bool LookUpTensorShapes(const char* tag, const std::function<bool()>& inputShape,
                        const std::function<bool()>& outputShape) {
    if (!inputShape()) {
        ALGO_LOG_TAG(plog::error, tag) << "GetInputShape failed.";
        return false;
    }
    if (!outputShape()) {
        ALGO_LOG_TAG(plog::error, tag) << "GetOutputShape failed.";
        return false;
    }
    return true;
}
