// The INI grammar shared by file and string input.
#pragma once

#include "rinvo/settings.h"

#include <string>
#include <string_view>

namespace Rinvo::detail {

// Where the text came from; only the wording of the error messages depends on it.
struct SettingsSource {
    bool isFile = false;
    std::string path; // narrow form of the file path, for messages
};

// Parses `text` into `entries`, replacing the value list of every key it sets.
// Throws the error message as std::string; entries of lines before the bad one stay.
void parseSettings(std::string_view text, const SettingsSource& source, Settings::Entries& entries);

// The "C" locale's isspace, spelled out so that no process locale can widen it.
inline bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Composite map key of a setting.
inline std::string compositeKey(std::string_view section, std::string_view key) {
    std::string result;
    result.reserve(section.size() + key.size() + 2);
    result.append(section).append("@@").append(key);
    return result;
}

} // namespace Rinvo::detail
