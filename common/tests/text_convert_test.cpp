/*
 * Checks conversions between UTF-8, wide strings and legacy 8-bit text, which differ in how they
 * treat bad input. utf8ToWide and wideToUtf8 throw std::range_error, toWide and toNarrow put
 * U+FFFD in its place, and toUtf8 and fsNarrowToWide read bytes that are not UTF-8 as a legacy
 * code page. The locale pair depends on the process-wide C locale, so its test sets and restores
 * that. The expected values assume a wchar_t that holds a whole code point.
 */
#include "rinvo/text_convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ios>
#include <stdexcept>
#include <string>

namespace {

using namespace Rinvo;

struct Utf8Case {
    const char* bytes;
    // What isUtf8 must return, which is looser than validity under Unicode: C0 80 and an encoded
    // surrogate count as true.
    bool wellFormed;
};

TEST(TextConvert, IsUtf8ChecksOnlyTheBytePattern) {
    const Utf8Case cases[] = {
        {"", true},
        {"abc", true},
        {"\xE9", false},                // Latin-1 e-acute
        {"\xC3\xA9", true},             // UTF-8 e-acute
        {"\xC3", false},                // lead byte without its continuation
        {"\x80", false},                // stray continuation byte
        {"\xE2\x82\xAC", true},         // euro sign
        {"\xF0\x9F\x98\x80", true},     // U+1F600
        {"\xC0\x80", true},             // overlong form passes the pattern test
        {"\xED\xA0\x80", true},         // surrogate passes the pattern test
        {"\xF8\x88\x80\x80\x80", true}, // five-byte form
        {"\xFC\x84\x80\x80\x80\x80", true},
        {"\xFE\x80\x80\x80\x80", true}, // 0xFE expects four continuation bytes
        {"a\xC3(", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isUtf8(c.bytes), c.wellFormed) << testing::PrintToString(std::string(c.bytes));
}

TEST(TextConvert, WideToUtf8EncodesWholeCodePoints) {
    EXPECT_EQ(wideToUtf8(L"\u00E9"), "\xC3\xA9");
    EXPECT_EQ(wideToUtf8(L"\u20AC"), "\xE2\x82\xAC");
    EXPECT_EQ(wideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(wideToUtf8(L""), "");
    // 0x110000 is the first value past the last code point, 0x10FFFF.
    EXPECT_THROW(wideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), std::range_error);
}

// Where the encoded length changes, both ways.
TEST(TextConvert, CodePointsAtEveryLengthBoundary) {
    const struct {
        char32_t codePoint;
        const char* utf8;
    } cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        // This needs a 32-bit wchar_t, as on Linux; 16 bits would cut off 0x10000 and 0x10FFFF.
        const std::wstring wide(1, static_cast<wchar_t>(c.codePoint));
        EXPECT_EQ(wideToUtf8(wide), c.utf8) << std::hex << static_cast<unsigned>(c.codePoint);
        EXPECT_EQ(utf8ToWide(c.utf8), wide) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

TEST(TextConvert, TextAboveBmpSurvivesRoundTrips) {
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF0\x90\x8D\x88";
    const std::wstring wide = utf8ToWide(text);
    // Four letters, three blanks, the euro sign and two characters above U+FFFF make 10 elements.
    // Surrogate pairs would make it 12.
    ASSERT_EQ(wide.size(), 10u);
    EXPECT_EQ(wide[7], static_cast<wchar_t>(0x1F600));
    EXPECT_EQ(wideToUtf8(wide), text);
    EXPECT_EQ(toNarrow(toWide(text)), text);
    EXPECT_EQ(fsNarrowToWide(text), wide);
}

TEST(TextConvert, Utf8ToWideRejectsMalformedInput) {
    const char* malformed[] = {
        "\x80",             // stray continuation
        "\xC3",             // truncated at the end
        "\xC3(",            // non-continuation inside a sequence
        "\xF4\x90\x80\x80", // U+110000
        "\xFE",             // cannot lead
        "ok\xE2\x82",       // truncated three-byte sequence
    };
    for (const char* text : malformed)
        EXPECT_THROW(utf8ToWide(text), std::range_error) << testing::PrintToString(std::string(text));
}

TEST(TextConvert, LenientConversionsReplaceInvalidInput) {
    EXPECT_EQ(toWide("a\x80z"), L"a\uFFFDz");
    EXPECT_EQ(toWide("\xC3"), L"\uFFFD");
    // A lone surrogate has no valid UTF-8 form, so it becomes EF BF BD, which is U+FFFD. The
    // literal is split before "b" because b is a hex digit and would be read as part of the \xBD
    // escape.
    EXPECT_EQ(toNarrow(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}), "a\xEF\xBF\xBD"
                                                                                "b");
    EXPECT_EQ(toWide(""), L"");
    EXPECT_EQ(toNarrow(L""), "");
}

TEST(TextConvert, ToUtf8KeepsUtf8AndDecodesLegacyText) {
    EXPECT_EQ(toUtf8("plain"), "plain");
    EXPECT_EQ(toUtf8("\xC3\xA9"), "\xC3\xA9");
    // Whatever the user's locale, a Western code page decodes e-acute.
    EXPECT_EQ(toUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(fsNarrowToWide("caf\xE9"), L"caf\u00E9");
}

TEST(TextConvert, LegacyDecodingLosesNoByte) {
    std::string allBytes;
    // The counter is an int because a char could not step past 0xFF to end the loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        allBytes += static_cast<char>(b);
    // The text starts with a stray continuation byte, so it is not UTF-8 and takes the legacy
    // route.
    const std::wstring wide = fsNarrowToWide(allBytes);
    EXPECT_FALSE(wide.empty());
    // An embedded NUL would cut the text short for anything that reads it as a C string, as isUtf8
    // does.
    EXPECT_EQ(wide.find(L'\0'), std::wstring::npos);
    EXPECT_TRUE(isUtf8(toUtf8(allBytes).c_str()));
}

TEST(TextConvert, LocaleConversionsFollowTheCLocale) {
    // Copied into a string because a later setlocale call may overwrite the text this one returns.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(toWideLocale("\xC3\xA9"), L"\u00E9");
    EXPECT_EQ(toNarrowLocale(L"\u00E9"), "\xC3\xA9");
    // An incomplete sequence gives empty text here, neither a replacement character nor an
    // exception.
    EXPECT_EQ(toWideLocale("\xC3"), L"");
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
    std::setlocale(LC_CTYPE, saved.c_str());
}

} // namespace
