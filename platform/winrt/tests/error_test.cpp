#include "lumora/winrt/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using lumora::winrt::Error;
namespace hresult = lumora::winrt::hresult;

struct BoundaryCase {
    const char* name;
    std::function<void()> thrower;
    std::int32_t code;
    std::string message;
};

void PrintTo(const BoundaryCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundaryRule : public testing::TestWithParam<BoundaryCase> {};

TEST_P(BoundaryRule, MapsExceptionToCodeAndKeepsText) {
    const auto& c = GetParam();
    try {
        lumora::winrt::callAtBoundary(c.thrower);
        FAIL() << "nothing was thrown";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_STREQ(error.what(), c.message.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, BoundaryRule,
    testing::Values(
        BoundaryCase{"ErrorKeepsItsCode", [] { throw Error(0x20000002, "kept"); }, 0x20000002, "kept"},
        BoundaryCase{"InvalidArgument", [] { throw std::invalid_argument("Unable to get Rpc Client"); },
                     hresult::invalidArgument, "Unable to get Rpc Client"},
        BoundaryCase{"OutOfRange", [] { throw std::out_of_range("past the end"); }, hresult::bounds, "past the end"},
        BoundaryCase{"OtherLogicErrorIsFail", [] { throw std::logic_error("logic"); }, hresult::fail, "logic"},
        BoundaryCase{"StandardExceptionIsFailWithUtf8Text",
                     [] { throw std::runtime_error("Zugriff verweigert \xC3\xA4"); }, hresult::fail,
                     "Zugriff verweigert \xC3\xA4"},
        BoundaryCase{"AnythingElseIsFail", [] { throw 42; }, hresult::fail, "unknown failure"}),
    [](const testing::TestParamInfo<BoundaryCase>& info) { return info.param.name; });

TEST(BoundaryRule, PassesResultThrough) {
    EXPECT_EQ(lumora::winrt::callAtBoundary([] { return std::string("value"); }), "value");
}

} // namespace
