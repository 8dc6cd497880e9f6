// How the writer puts names and values so that the reader gets them back. The plain
// form (values bare, quoted only around whitespace, the composite key split at its
// first "@@") is kept wherever it reads back; the others are used only where it does not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Rinvo::detail {

enum class ValueForm { Bare, Quoted, Unreadable };

// Which of the characters that decide how the reader takes a name or a value occur in
// a text: every one of them is below 64, so one bit each of a 64-bit set.
namespace forms {

constexpr std::uint64_t bit(char c) {
    return std::uint64_t{1} << static_cast<unsigned char>(c);
}

// The parser's whitespace, and what ends a quoted value, a bare value or a key.
inline constexpr std::uint64_t kSpace = bit(' ') | bit('\t') | bit('\n') | bit('\v') | bit('\f') | bit('\r');
inline constexpr std::uint64_t kEndsQuotes = bit('"') | bit(';');
inline constexpr std::uint64_t kSemicolon = bit(';');
inline constexpr std::uint64_t kEndsKey = kSpace | bit(';') | bit('=');

inline std::uint64_t lowCharacters(std::string_view text) {
    std::uint64_t found = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        found |= u < 64 ? std::uint64_t{1} << u : 0;
    }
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
    const std::uint64_t first = forms::lowCharacters(value.substr(0, 1));
    const std::uint64_t rest = forms::lowCharacters(value.substr(1));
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
