// Helpers shared by the JSON classes: typed access with the layer's errors, and
// compact output that refuses text which is not UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace lumora::winrt::json::detail {

using Node = nlohmann::ordered_json;

// Throws illegalMethodCall unless `node` is of the kind `wanted` names.
void requireType(const Node& node, Node::value_t wanted, const char* wantedName);
void requireNumber(const Node& node);

std::string stringify(const Node& node);

} // namespace lumora::winrt::json::detail
