#include "service_envelope/error_names.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

using lumora::service::serviceErrorText;

constexpr std::array<std::string_view, 3> kNames{"FirstError", "SecondError", "ThirdError"};

struct ErrorCase {
    std::int32_t code;
    const char* text;
};

class ServiceErrorText : public testing::TestWithParam<ErrorCase> {};

TEST_P(ServiceErrorText, NamesCodesOfTheListAndSpellsOutOthers) {
    EXPECT_EQ(serviceErrorText(GetParam().code, kNames), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, ServiceErrorText,
                         testing::Values(ErrorCase{0x20000001, "FirstError"}, ErrorCase{0x20000003, "ThirdError"},
                                         ErrorCase{0x20000004, "536870916"}, ErrorCase{0x20000000, "536870912"},
                                         ErrorCase{-1, "-1"}, ErrorCase{0, "0"}, ErrorCase{1, "1"},
                                         ErrorCase{INT32_MIN, "-2147483648"}, ErrorCase{INT32_MAX, "2147483647"},
                                         ErrorCase{static_cast<std::int32_t>(0x80070005), "-2147024891"}));

TEST(ServiceErrorText, EmptyListNamesNothing) {
    EXPECT_EQ(serviceErrorText(0x20000001, {}), "536870913");
}

TEST(ServiceError, IsThrownAsStandardExceptionWithTheText) {
    try {
        lumora::service::throwServiceError(0x20000002, kNames);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SecondError");
    }
}

TEST(ServiceError, ReplyThatIsNotAnObjectThrowsTheNamedParseError) {
    EXPECT_EQ(lumora::service::parseReplyOrThrow(R"({"result":1})", 0x20000003, kNames).GetNamedNumber("result"), 1);
    for (const char* reply : {"", "[1]", "true", "{"}) {
        try {
            lumora::service::parseReplyOrThrow(reply, 0x20000003, kNames);
            FAIL() << reply;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "ThirdError");
        }
    }
}

// Nesting beyond the JSON layer's limit makes a reply unreadable, like any other
// reply that is not an object.
TEST(ServiceError, ReplyNestedDeeperThanTheLimitThrowsTheNamedParseError) {
    const auto reply = [](std::size_t levels) {
        return R"({"result":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    EXPECT_NO_THROW(lumora::service::parseReplyOrThrow(reply(lumora::winrt::json::kMaxNesting), 0x20000003, kNames));
    for (const std::size_t levels : {lumora::winrt::json::kMaxNesting + 1, std::size_t{300000}}) {
        try {
            lumora::service::parseReplyOrThrow(reply(levels), 0x20000003, kNames);
            FAIL() << levels;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "ThirdError");
        }
    }
}

} // namespace
