/*
 * Checks the text stringf produces, the longest result it accepts, and that a thread locale with a
 * decimal comma neither affects it nor is changed by it. Failure arrives as a thrown C string, not
 * an exception object, so thrownText catches const char* and turns it into text that can be
 * compared.
 */
#include "rinvo/settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Rinvo::stringf;

constexpr const char* kTooLong = "stringf(...): Format error; possibly too many characters.";

// The C string stringf threw, or "" when it threw nothing.
template <typename F> std::string thrownText(F&& call) {
    try {
        call();
    } catch (const char* text) {
        return text;
    }
    return {};
}

TEST(Stringf, FormatsLikeSprintf) {
    // The double nearest to 1.005 lies slightly below it, hence 1.00.
    EXPECT_EQ(stringf("%d|%5s|%-3s|%.2f|%x|%%", 42, "ab", "c", 1.005, 255u), "42|   ab|c  |1.00|ff|%");
    EXPECT_EQ(stringf("plain text"), "plain text");
}

TEST(Stringf, NullOrEmptyFormatGivesEmptyText) {
    const char* none = nullptr;
    const char* empty = "";
    EXPECT_EQ(stringf(none), "");
    EXPECT_EQ(stringf(empty), "");
}

TEST(Stringf, LimitIs4999Characters) {
    const std::string longest(4999, 'x');
    EXPECT_EQ(stringf("%s", longest.c_str()), longest);

    const std::string tooLong(5000, 'x');
    EXPECT_EQ(thrownText([&] { stringf("%s", tooLong.c_str()); }), kTooLong);
    // The padded number takes 4998 characters and "ab" two more: 5000, one over the limit.
    EXPECT_EQ(thrownText([&] { stringf("%4998d%s", 1, "ab"); }), kTooLong);
}

TEST(Stringf, FormatsInTheCLocaleAndLeavesTheThreadLocaleAlone) {
    settings_test::DecimalCommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";

    EXPECT_EQ(stringf("%.1f", 0.5), "0.5");
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    EXPECT_STREQ(buffer, "0,5") << "stringf must restore the caller's locale";
}

} // namespace
