// Writes small ONNX models for the shapes the stand-in models do not cover: other
// ranks, several dynamic inputs, dynamic outputs.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ort_test {

// A fixed size, or a symbolic name that the runtime reports as -1.
using Dim = std::variant<int64_t, std::string>;

struct TensorSpec {
    std::string name;
    std::vector<Dim> dims;
};

namespace detail {

inline void Varint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

inline void IntField(std::string& out, int field, int64_t value) {
    Varint(out, static_cast<uint64_t>(field) << 3);
    Varint(out, static_cast<uint64_t>(value));
}

inline void BytesField(std::string& out, int field, const std::string& bytes) {
    Varint(out, (static_cast<uint64_t>(field) << 3) | 2);
    Varint(out, bytes.size());
    out += bytes;
}

inline std::string ValueInfo(const TensorSpec& spec) {
    constexpr int64_t kFloat = 1;
    std::string shape;
    for (const auto& dim : spec.dims) {
        std::string dimension;
        if (const auto* size = std::get_if<int64_t>(&dim))
            IntField(dimension, 1, *size);
        else
            BytesField(dimension, 2, std::get<std::string>(dim));
        BytesField(shape, 1, dimension);
    }
    std::string tensor;
    IntField(tensor, 1, kFloat);
    BytesField(tensor, 2, shape);
    std::string type;
    BytesField(type, 1, tensor);
    std::string info;
    BytesField(info, 1, spec.name);
    BytesField(info, 2, type);
    return info;
}

} // namespace detail

struct NodeSpec {
    std::string opType;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

// An empty float tensor, for operator inputs that must be given but are not used.
struct EmptyInitializer {
    std::string name;
};

inline std::string Model(const std::vector<TensorSpec>& inputs, const std::vector<TensorSpec>& outputs,
                         const std::vector<NodeSpec>& nodes, const std::vector<EmptyInitializer>& initializers = {}) {
    using namespace detail;
    constexpr int64_t kFloat = 1;
    std::string graph;
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::string node;
        for (const auto& input : nodes[i].inputs)
            BytesField(node, 1, input);
        for (const auto& output : nodes[i].outputs)
            BytesField(node, 2, output);
        BytesField(node, 3, "node_" + std::to_string(i));
        BytesField(node, 4, nodes[i].opType);
        BytesField(graph, 1, node);
    }
    BytesField(graph, 2, "test_graph");
    for (const auto& initializer : initializers) {
        std::string tensor;
        IntField(tensor, 1, 0); // dims {0}
        IntField(tensor, 2, kFloat);
        BytesField(tensor, 8, initializer.name);
        BytesField(graph, 5, tensor);
    }
    for (const auto& input : inputs)
        BytesField(graph, 11, ValueInfo(input));
    for (const auto& output : outputs)
        BytesField(graph, 12, ValueInfo(output));

    std::string opset;
    BytesField(opset, 1, "");
    IntField(opset, 2, 11);
    std::string model;
    IntField(model, 1, 7); // IR version
    BytesField(model, 2, "ort-test");
    BytesField(model, 7, graph);
    BytesField(model, 8, opset);
    return model;
}

// Output i is Identity of input i.
inline std::string IdentityModel(const std::vector<TensorSpec>& inputs, const std::vector<TensorSpec>& outputs) {
    std::vector<NodeSpec> nodes;
    for (size_t i = 0; i < outputs.size(); ++i)
        nodes.push_back({"Identity", {inputs[i].name}, {outputs[i].name}});
    return Model(inputs, outputs, nodes);
}

} // namespace ort_test
