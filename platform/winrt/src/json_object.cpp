#include "json_text.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

namespace lumora::winrt::json {

using detail::Node;

JsonObject::JsonObject() : value_(Node::object()) {}

std::optional<JsonObject> JsonObject::TryParse(std::string_view text) {
    Node parsed = Node::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object())
        return std::nullopt;
    return JsonObject(std::move(parsed));
}

JsonObject JsonObject::Parse(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed)
        throw Error(hresult::invalidJsonString, "the text is not a JSON object");
    return std::move(*parsed);
}

void JsonObject::SetNamedValue(std::string_view name, const JsonValue& value) {
    value_[std::string(name)] = value.value_;
}

bool JsonObject::HasKey(std::string_view name) const {
    return value_.find(name) != value_.end();
}

const Node& JsonObject::member(std::string_view name) const {
    auto found = value_.find(name);
    if (found == value_.end())
        throw Error(hresult::jsonValueNotFound, "the JSON object has no member \"" + std::string(name) + "\"");
    return *found;
}

JsonValue JsonObject::GetNamedValue(std::string_view name) const {
    return JsonValue(member(name));
}

bool JsonObject::GetNamedBoolean(std::string_view name) const {
    const Node& node = member(name);
    detail::requireType(node, Node::value_t::boolean, "a boolean");
    return node.get<bool>();
}

double JsonObject::GetNamedNumber(std::string_view name) const {
    const Node& node = member(name);
    detail::requireNumber(node);
    return node.get<double>();
}

std::string JsonObject::GetNamedString(std::string_view name) const {
    const Node& node = member(name);
    detail::requireType(node, Node::value_t::string, "a string");
    return node.get<std::string>();
}

JsonObject JsonObject::GetNamedObject(std::string_view name) const {
    const Node& node = member(name);
    detail::requireType(node, Node::value_t::object, "an object");
    return JsonObject(node);
}

JsonArray JsonObject::GetNamedArray(std::string_view name) const {
    return GetNamedValue(name).GetArray();
}

std::string JsonObject::Stringify() const {
    return detail::stringify(value_);
}

} // namespace lumora::winrt::json
