#include "reg_command.h"

#include <algorithm>

namespace lumora::install {
namespace {

bool isControl(std::string_view text, std::size_t i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F)
        return true;
    // U+0080..U+009F in UTF-8.
    if (byte == 0xC2 && i + 1 < text.size()) {
        auto next = static_cast<unsigned char>(text[i + 1]);
        return next >= 0x80 && next <= 0x9F;
    }
    return false;
}

bool isTypeName(std::string_view type) {
    return !type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

std::optional<std::string> quoteArgument(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '"' || isControl(text, i))
            return std::nullopt;
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\')
        ++trailing;
    std::string quoted;
    quoted.reserve(text.size() + trailing + 2);
    quoted += '"';
    quoted += text;
    quoted.append(trailing, '\\');
    quoted += '"';
    return quoted;
}

std::optional<std::string> regAddArguments(const std::string& key, const std::string& name, const std::string& data,
                                           const std::string& type, bool isDefault) {
    auto quotedKey = quoteArgument(key);
    auto quotedData = quoteArgument(data);
    auto quotedName = quoteArgument(name);
    if (!quotedKey || !quotedData || (!isDefault && !quotedName) || !isTypeName(type))
        return std::nullopt;
    std::string arguments = "add " + *quotedKey + " /f";
    arguments += isDefault ? " /ve" : " /v " + *quotedName;
    arguments += " /t " + type + " /d " + *quotedData;
    return arguments;
}

} // namespace lumora::install
