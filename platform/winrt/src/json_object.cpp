#include "json_text.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

namespace lumora::winrt::json {

using detail::Node;

JsonObject::JsonObject() : value_(detail::SharedNode(Node::object())) {}

std::optional<JsonObject> JsonObject::TryParse(std::string_view text) {
    if (NestingDepth(text) > kMaxNesting)
        return std::nullopt;
    Node parsed = Node::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object())
        return std::nullopt;
    return JsonObject(detail::SharedNode(std::move(parsed)));
}

JsonObject JsonObject::Parse(std::string_view text) {
    if (NestingDepth(text) > kMaxNesting)
        throw Error(hresult::invalidJsonString,
                    "the text nests deeper than " + std::to_string(kMaxNesting) + " levels");
    auto parsed = TryParse(text);
    if (!parsed)
        throw Error(hresult::invalidJsonString, "the text is not a JSON object");
    return std::move(*parsed);
}

void JsonObject::SetNamedValue(std::string_view name, const JsonValue& value) {
    detail::requireRoomFor(value.value_.get());
    value_.mutate()[std::string(name)] = value.value_.get();
}

bool JsonObject::HasKey(std::string_view name) const {
    const Node& object = value_.get();
    return object.find(name) != object.end();
}

const Node& JsonObject::member(std::string_view name) const {
    const Node& object = value_.get();
    auto found = object.find(name);
    if (found == object.end())
        throw Error(hresult::jsonValueNotFound, "the JSON object has no member \"" + std::string(name) + "\"");
    return *found;
}

JsonValue JsonObject::GetNamedValue(std::string_view name) const {
    return JsonValue(value_.at(member(name)));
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
    return JsonObject(value_.at(node));
}

JsonArray JsonObject::GetNamedArray(std::string_view name) const {
    return GetNamedValue(name).GetArray();
}

std::string JsonObject::Stringify() const {
    return detail::stringify(value_.get());
}

} // namespace lumora::winrt::json
