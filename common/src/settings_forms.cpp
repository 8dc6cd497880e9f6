#include "settings_forms.h"

namespace Rinvo::detail {

namespace {

// Read back up to the closing ']'.
bool readableSection(std::string_view section) {
    return section.find(']') == std::string_view::npos;
}

// Read back up to whitespace, ';' or '='; a line opening with '[' or ';' is a section
// or a comment instead.
bool readableKey(std::string_view key) {
    return !key.empty() && key.front() != '[' && (forms::lowCharacters(key) & forms::kEndsKey) == 0;
}

} // namespace

std::optional<std::pair<std::string_view, std::string_view>> writableNames(std::string_view composite) {
    for (size_t at = composite.find("@@"); at != std::string_view::npos; at = composite.find("@@", at + 1)) {
        const std::string_view section = composite.substr(0, at);
        const std::string_view key = composite.substr(at + 2);
        if (readableSection(section) && readableKey(key))
            return std::make_pair(section, key);
    }
    return std::nullopt;
}

} // namespace Rinvo::detail
