#include "json_text.h"
#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora::winrt::json {

std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

namespace detail {

// Walked with a stack of its own: the point is to measure a value before anything
// recursive touches it.
std::size_t nestingDepth(const Node& node) {
    std::size_t deepest = 0;
    std::vector<std::pair<const Node*, std::size_t>> pending{{&node, 0}};
    while (!pending.empty()) {
        const auto [current, above] = pending.back();
        pending.pop_back();
        if (!current->is_structured())
            continue;
        deepest = std::max(deepest, above + 1);
        for (const Node& child : *current)
            pending.emplace_back(&child, above + 1);
    }
    return deepest;
}

void requireRoomFor(const Node& value) {
    if (nestingDepth(value) + 1 > kMaxNesting)
        throw Error(hresult::invalidArgument,
                    "the JSON value would nest deeper than " + std::to_string(kMaxNesting) + " levels");
}

} // namespace detail

} // namespace lumora::winrt::json
