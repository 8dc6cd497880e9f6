/*
 * Checks in-place trimming, splitting, ASCII case folding and text replacement on std::string.
 * Most behaviour is held in tables whose rows pair an input with its expected result, and the
 * larger loops print the input so that a failing row can be recognised. The helpers differ in what
 * they touch: the trims edit their argument and return it, the case functions return a copy, and
 * splitString empties and refills a vector given by the caller.
 */
#include "rinvo/string_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Rinvo {
namespace {

struct TrimCase {
    std::string input;
    std::string left;
    std::string right;
    std::string both;
};

TEST(StringTrim, RemovesWhitespaceAtTheRequestedEnds) {
    const std::vector<TrimCase> cases = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"a", "a", "a", "a"},
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\t\n\v\f\r x \r\n", "x \r\n", "\t\n\v\f\r x", "x"},
        // Bytes above 0x7F are not whitespace in the C locale and must be kept.
        {"\xA0 caf\xC3\xA9 \xA0", "\xA0 caf\xC3\xA9 \xA0", "\xA0 caf\xC3\xA9 \xA0", "\xA0 caf\xC3\xA9 \xA0"},
        {" \xC3\xA9 ", "\xC3\xA9 ", " \xC3\xA9", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        // The trims change their argument, so each call gets its own copy of the input.
        std::string left = c.input, right = c.input, both = c.input;
        EXPECT_EQ(trimLeft(left), c.left) << '"' << c.input << '"';
        EXPECT_EQ(trimRight(right), c.right) << '"' << c.input << '"';
        EXPECT_EQ(trim(both), c.both) << '"' << c.input << '"';
        // The returned value was compared just above; this checks that the argument itself was
        // changed.
        EXPECT_EQ(both, c.both);
    }
}

TEST(StringTrim, WorksInPlaceAndReturnsTheSameString) {
    std::string text = "  value  ";
    // This call already strips both ends, so the one-sided trims below also show that trimmed text
    // is left alone.
    EXPECT_EQ(&trim(text), &text);
    EXPECT_EQ(&trimLeft(text), &text);
    EXPECT_EQ(&trimRight(text), &text);
    EXPECT_EQ(text, "value");
}

struct SplitCase {
    std::string text;
    // A set of single characters, not one separator string: "a;b,c;;d" with ";," gives four
    // pieces. An empty set cuts nowhere, so " a b " stays one piece and is only trimmed.
    std::string delimiters;
    std::vector<std::string> expected;
};

TEST(StringSplit, CutsAtAnyDelimiterAndDropsEmptyPieces) {
    const std::vector<SplitCase> cases = {
        {"  ", " ", {}},
        {"", ",", {}},
        {"x", ";", {"x"}},
        {" a ; b ", ";", {"a", "b"}},
        {"a, b,,c ,", ",", {"a", "b", "c"}},
        {",,,", ",", {}},
        {"a;b,c;;d", ";,", {"a", "b", "c", "d"}},
        {" a b ", "", {"a b"}},
        {"key = value", "=", {"key", "value"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        splitString(c.text, c.delimiters, out);
        EXPECT_EQ(out, c.expected) << '"' << c.text << "\" at \"" << c.delimiters << '"';
    }
}

TEST(StringSplit, ClearsTheOutputFirst) {
    std::vector<std::string> out = {"stale", "entries"};
    splitString("a,b", ",", out);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    // There is no comma here, so the text is one piece that trims to nothing and is dropped.
    splitString("   ", ",", out);
    EXPECT_TRUE(out.empty());
}

TEST(StringSplit, DefaultDelimiterIsABlank) {
    std::vector<std::string> out = {"stale"};
    splitString("  one  two\tthree  ", out);
    // Only the blank cuts; a tab inside a piece stays, whitespace at its ends is trimmed.
    EXPECT_EQ(out, (std::vector<std::string>{"one", "two\tthree"}));
}

TEST(StringCase, FoldsAsciiAndKeepsOtherBytes) {
    EXPECT_EQ(toLowerCase("MiXeD Case 123_-"), "mixed case 123_-");
    EXPECT_EQ(toUpperCase("MiXeD Case 123_-"), "MIXED CASE 123_-");
    EXPECT_EQ(toLowerCase("Intel(R) Core"), "intel(r) core");
    // Only A to Z are folded. C3 89 is a capital e-acute in UTF-8, and its bytes must come back
    // unchanged.
    EXPECT_EQ(toLowerCase("CAF\xC3\x89\xFF"), "caf\xC3\x89\xFF");
    EXPECT_EQ(toUpperCase("caf\xC3\xA9\x80"), "CAF\xC3\xA9\x80");
    EXPECT_EQ(toLowerCase(""), "");
}

TEST(StringCase, ReturnsACopy) {
    const std::string original = "AbC";
    EXPECT_EQ(toLowerCase(original), "abc");
    EXPECT_EQ(original, "AbC");
}

struct ReplaceCase {
    std::string text;
    std::string pattern;
    std::string replacement;
    std::string expected;
};

TEST(StringReplaceAll, ReplacesEveryOccurrence) {
    // Traced for "abab" with "ab" to "ba": baab, baba, bbaa. A single pass from left to right
    // would stop at baba.
    const std::vector<ReplaceCase> cases = {
        {"a.feature.b", "feature", "hough", "a.hough.b"},
        {"feature_feature", "feature", "hough", "hough_hough"},
        {"none here", "x", "y", "none here"},
        {"xax", "x", "", "a"},
        {"", "a", "b", ""},
        {"aaaa", "aa", "b", "bb"},
        // Every search starts again at the beginning, so a replacement that joins its
        // neighbours into the pattern is replaced too.
        {"abab", "ab", "ba", "bbaa"},
        {"aabb", "ab", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.expected)
            << '"' << c.text << "\" \"" << c.pattern << "\" -> \"" << c.replacement << '"';
}

// Both would never return if each search restarted at the beginning.
TEST(StringReplaceAll, TerminatesWhenTheReplacementContainsThePattern) {
    EXPECT_EQ(ReplaceAll("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(ReplaceAll("x", "x", "<x>"), "<x>");
}

TEST(StringReplaceAll, EmptyPatternLeavesTheTextUnchanged) {
    // std::string::find matches an empty pattern at once in any text, so a plain search loop would
    // never run out of matches.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "", "x"), "");
}

} // namespace
} // namespace Rinvo
