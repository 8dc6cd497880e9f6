#include "json_text.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

namespace lumora::winrt::json {

using detail::Node;

JsonArray::JsonArray() : value_(detail::SharedNode(Node::array())) {}

void JsonArray::Append(const JsonValue& value) {
    detail::requireRoomFor(value.value_.get());
    value_.mutate().push_back(value.value_.get());
}

JsonValue JsonArray::GetAt(std::size_t index) const {
    const Node& array = value_.get();
    if (index >= array.size())
        throw Error(hresult::bounds, "index " + std::to_string(index) + " is past the end of the JSON array");
    return JsonValue(value_.at(array[index]));
}

JsonObject JsonArray::GetObjectAt(std::size_t index) const {
    return GetAt(index).GetObject();
}

std::string JsonArray::Stringify() const {
    return detail::stringify(value_.get());
}

} // namespace lumora::winrt::json
