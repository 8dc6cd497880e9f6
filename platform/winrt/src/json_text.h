// Helpers shared by the JSON classes: typed access with the layer's errors, and
// compact output that refuses text which is not UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace lumora::winrt::json::detail {

using Node = nlohmann::ordered_json;

// Throws illegalMethodCall unless `node` is of the kind `wanted` names.
void requireType(const Node& node, Node::value_t wanted, const char* wantedName);
void requireNumber(const Node& node);

std::string stringify(const Node& node);

// Levels of arrays and objects: 0 for a plain value, 1 for [] or {}.
std::size_t nestingDepth(const Node& node);
// Throws invalidArgument when `value`, put into an array or object, would nest
// deeper than kMaxNesting.
void requireRoomFor(const Node& value);

} // namespace lumora::winrt::json::detail
