/*
 * Judges an entry name by returning the reason for a refusal as text, so an empty string means the
 * name is acceptable, and isPlainEntryName reduces that to a bool. Quoting for messages escapes
 * the same control bytes that the check refuses, so a refused name can still be printed on one
 * line.
 */
#include "entry_name.h"

#include <tqlu/security/entry_name.h>

#include <cstdio>

namespace tqlu::security::detail {

namespace {

// Taking unsigned char keeps bytes from 0x80 up, as in UTF-8 names, from turning negative and
// counting as below 0x20.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

std::string entryNameProblem(std::string_view name) {
    if (name.empty())
        return "the name is empty";
    for (unsigned char c : name) {
        if (isControl(c))
            return "the name contains a control character";
    }
    if (name == "." || name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return "the name could act as a path";
    return {};
}

std::string quotedName(std::string_view name) {
    std::string out = "'";
    for (unsigned char c : name) {
        if (isControl(c) || c == '\'' || c == '\\') {
            // Holds a backslash, x, two hex digits and the terminator: a newline becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '\'';
    return out;
}

} // namespace tqlu::security::detail

namespace tqlu::security {

bool isPlainEntryName(std::string_view name) {
    return detail::entryNameProblem(name).empty();
}

} // namespace tqlu::security
