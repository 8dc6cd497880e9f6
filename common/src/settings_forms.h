// How the writer puts names and values so that the reader gets them back. The plain
// form (values bare, quoted only around whitespace, the composite key split at its
// first "@@") is kept wherever it reads back; the others are used only where it does not.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Rinvo::detail {

enum class ValueForm { Bare, Quoted, Unreadable };

// Character classes that decide how the reader takes a name or a value: the parser's
// whitespace, and the characters that end a quoted value, a bare value or a key.
namespace forms {

enum : unsigned char { kSpace = 1, kEndsQuotes = 2, kSemicolon = 4, kEndsKey = 8 };

inline constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) // isSpace's set
        classes[c] = kSpace | kEndsKey;
    classes['"'] = kEndsQuotes;
    classes[';'] = kEndsQuotes | kSemicolon | kEndsKey;
    classes['='] = kEndsKey;
    return classes;
}();

inline unsigned classesOf(std::string_view text) {
    unsigned found = 0;
    for (const char c : text)
        found |= kClasses[static_cast<unsigned char>(c)];
    return found;
}

} // namespace forms

// `value` is in its stored form (backslashes doubled). A list of one empty value is
// written as nothing; an empty value beside others has no form the reader takes.
// Inline: the writer asks it of every value.
inline ValueForm valueForm(std::string_view value, bool onlyValue, bool lastValue) {
    if (value.empty())
        return onlyValue ? ValueForm::Bare : ValueForm::Unreadable;
    // Inside quotes every character after the first is taken up to a '"' or a ';'.
    const unsigned first = forms::kClasses[static_cast<unsigned char>(value.front())];
    const unsigned rest = forms::classesOf(value.substr(1));
    const bool quotable = (rest & forms::kEndsQuotes) == 0;
    if (((first | rest) & forms::kSpace) != 0)
        return quotable ? ValueForm::Quoted : ValueForm::Unreadable;
    // Bare, a leading '"' opens quotes, a ';' starts a comment, and a lone backslash
    // ending the line continues it.
    const bool loneBackslash = value == "\\" || value == "\\\\";
    if (value.front() != '"' && ((first | rest) & forms::kSemicolon) == 0 && !(lastValue && loneBackslash))
        return ValueForm::Bare;
    return quotable ? ValueForm::Quoted : ValueForm::Unreadable;
}

// Section and key of a composite key: split at the first "@@" after which both read
// back as written, nothing when no split does.
std::optional<std::pair<std::string_view, std::string_view>> writableNames(std::string_view composite);

} // namespace Rinvo::detail
