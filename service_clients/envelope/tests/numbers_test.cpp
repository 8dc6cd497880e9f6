#include "service_envelope/numbers.h"

#include "lumora/winrt/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using lumora::service::toInt32;
using lumora::service::toUInt32;

struct Int32Case {
    double number;
    std::int32_t expected;
};

class ToInt32 : public testing::TestWithParam<Int32Case> {};

TEST_P(ToInt32, TruncatesTowardZeroAndClamps) {
    EXPECT_EQ(toInt32(GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ToInt32,
                         testing::Values(Int32Case{8.7, 8}, Int32Case{-8.7, -8}, Int32Case{-1, -1}, Int32Case{-0.5, 0},
                                         Int32Case{2147483647.9, INT32_MAX}, Int32Case{3e9, INT32_MAX},
                                         Int32Case{-2147483648.0, INT32_MIN}, Int32Case{-1e300, INT32_MIN},
                                         Int32Case{std::numeric_limits<double>::infinity(), INT32_MAX}));

struct UInt32Case {
    double number;
    std::uint32_t expected;
};

class ToUInt32 : public testing::TestWithParam<UInt32Case> {};

TEST_P(ToUInt32, TruncatesKeepsNegativesNonZeroAndClamps) {
    EXPECT_EQ(toUInt32(GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ToUInt32,
                         testing::Values(UInt32Case{1234.9, 1234}, UInt32Case{0, 0}, UInt32Case{-0.5, 0},
                                         UInt32Case{4294967295.0, 0xFFFFFFFF}, UInt32Case{4294967296.0, 0xFFFFFFFF},
                                         UInt32Case{1e20, 0xFFFFFFFF}, UInt32Case{-1, 0xFFFFFFFF},
                                         UInt32Case{-1073741819.0, 0xC0000005}, UInt32Case{-1e20, 0x80000000}));

TEST(ToInt64, TruncatesTowardZeroAndClamps) {
    using lumora::service::toInt64;
    EXPECT_EQ(toInt64(3.9), 3);
    EXPECT_EQ(toInt64(-3.9), -3);
    EXPECT_EQ(toInt64(4294967296.5), 4294967296LL);
    EXPECT_EQ(toInt64(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(toInt64(-1e300), INT64_MIN);
}

TEST(Numbers, NotANumberIsRefused) {
    for (auto convert : {+[](double n) { return static_cast<long long>(lumora::service::toInt64(n)); },
                         +[](double n) { return static_cast<long long>(toInt32(n)); },
                         +[](double n) { return static_cast<long long>(toUInt32(n)); }}) {
        try {
            convert(std::nan(""));
            FAIL() << "NaN was converted";
        } catch (const lumora::winrt::Error& error) {
            EXPECT_EQ(error.code(), lumora::winrt::hresult::invalidJsonNumber);
        }
    }
}

} // namespace
