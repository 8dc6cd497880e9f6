#include "json_text.h"
#include "lumora/winrt/json.h"

namespace lumora::winrt::json {

std::vector<std::string> JsonObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(value_.get().size());
    for (const auto& member : value_.get().items())
        keys.push_back(member.key());
    return keys;
}

} // namespace lumora::winrt::json
