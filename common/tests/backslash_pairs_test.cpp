#include "rinvo/backslash_pairs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BackslashPairsTest, EachPairBecomesOneAndALoneBackslashStays) {
    const struct {
        std::string parsed;
        std::string halved;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"C:\\\\dir\\\\file.ini", "C:\\dir\\file.ini"},
        {"\\\\\\\\", "\\\\"}, // two pairs
        {"\\\\\\", "\\\\"},   // a pair, then one alone
        {"a\\b", "a\\b"},     // alone in the middle
        {"end\\", "end\\"},   // alone at the end
        {"\\\\\\\\\\", "\\\\\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rinvo::halveBackslashPairs(c.parsed), c.halved) << c.parsed;
}

} // namespace
