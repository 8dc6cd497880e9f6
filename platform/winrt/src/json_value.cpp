#include "json_text.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

#include <cmath>
#include <cstdint>

namespace lumora::winrt::json {

using detail::Node;

using detail::SharedNode;

JsonValue::JsonValue(const JsonObject& object) : value_(object.value_) {}
JsonValue::JsonValue(const JsonArray& array) : value_(array.value_) {}

JsonValue JsonValue::CreateBooleanValue(bool value) {
    return JsonValue(SharedNode(Node(value)));
}

JsonValue JsonValue::CreateNumberValue(double value) {
    if (!std::isfinite(value))
        throw Error(hresult::invalidArgument, "a JSON number must be finite");
    // Within +-2^63 an integral double converts to int64 exactly.
    constexpr double limit = 9223372036854775808.0;
    if (std::trunc(value) == value && value >= -limit && value < limit)
        return JsonValue(SharedNode(Node(static_cast<std::int64_t>(value))));
    return JsonValue(SharedNode(Node(value)));
}

JsonValue JsonValue::CreateStringValue(std::string value) {
    return JsonValue(SharedNode(Node(std::move(value))));
}

JsonValueType JsonValue::ValueType() const {
    switch (value_.get().type()) {
    case Node::value_t::boolean:
        return JsonValueType::Boolean;
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
    case Node::value_t::number_float:
        return JsonValueType::Number;
    case Node::value_t::string:
        return JsonValueType::String;
    case Node::value_t::array:
        return JsonValueType::Array;
    case Node::value_t::object:
        return JsonValueType::Object;
    default:
        return JsonValueType::Null;
    }
}

bool JsonValue::GetBoolean() const {
    detail::requireType(value_.get(), Node::value_t::boolean, "a boolean");
    return value_.get().get<bool>();
}

double JsonValue::GetNumber() const {
    detail::requireNumber(value_.get());
    return value_.get().get<double>();
}

std::string JsonValue::GetString() const {
    detail::requireType(value_.get(), Node::value_t::string, "a string");
    return value_.get().get<std::string>();
}

JsonObject JsonValue::GetObject() const {
    detail::requireType(value_.get(), Node::value_t::object, "an object");
    return JsonObject(value_);
}

JsonArray JsonValue::GetArray() const {
    detail::requireType(value_.get(), Node::value_t::array, "an array");
    return JsonArray(value_);
}

std::string JsonValue::Stringify() const {
    return detail::stringify(value_.get());
}

} // namespace lumora::winrt::json
