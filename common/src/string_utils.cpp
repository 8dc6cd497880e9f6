#include "rinvo/string_utils.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Rinvo {
namespace {

// The <cctype> functions take an unsigned char value: a plain char above 0x7F
// would be negative and undefined.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void appendTrimmed(std::string piece, std::vector<std::string>& out) {
    trim(piece);
    if (!piece.empty())
        out.push_back(std::move(piece));
}

} // namespace

std::string& trimLeft(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    text.erase(text.begin(), first);
    return text;
}

std::string& trimRight(std::string& text) {
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace);
    text.erase(last.base(), text.end());
    return text;
}

std::string& trim(std::string& text) {
    return trimLeft(trimRight(text));
}

void splitString(const std::string& text, const std::string& delimiters, std::vector<std::string>& out) {
    out.clear();
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t cut = text.find_first_of(delimiters, offset);
        if (cut == std::string::npos) {
            appendTrimmed(text.substr(offset), out);
            return;
        }
        appendTrimmed(text.substr(offset, cut - offset), out);
        offset = cut + 1;
    }
}

void splitString(const std::string& text, std::vector<std::string>& out) {
    splitString(text, " ", out);
}

std::string toLowerCase(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string toUpperCase(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string ReplaceAll(std::string text, std::string pattern, std::string replacement) {
    if (pattern.empty())
        return text;
    // Each search starts again at the beginning, so a replacement can join its
    // neighbours into a new occurrence ("aabb" without "ab" gives ""). A replacement
    // that holds the pattern would loop for ever that way: there the search goes on
    // after the inserted text instead.
    const bool restart = replacement.find(pattern) == std::string::npos;
    size_t pos = text.find(pattern);
    while (pos != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        pos = text.find(pattern, restart ? 0 : pos + replacement.size());
    }
    return text;
}

} // namespace Rinvo
