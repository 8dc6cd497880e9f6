// The argument text of a reg.exe run. The launcher takes one text, not an argument
// vector, so every text from the registry goes in as one quoted argument or the
// run is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora::install {

// `text` in double quotes, read back by the command-line rules as exactly `text`:
// backslashes before the closing quote are doubled. Empty when no quoting keeps it
// one argument (a double quote or a control character in it).
std::optional<std::string> quoteArgument(std::string_view text);

// "add <key> /f /ve|/v <name> /t <type> /d <data>", or empty when the key, name or
// data cannot be quoted, or the type is not a plain type name.
std::optional<std::string> regAddArguments(const std::string& key, const std::string& name, const std::string& data,
                                           const std::string& type, bool isDefault);

} // namespace lumora::install
