#include "telemetry_native_sdk/analytics_environment.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(AnalyticsEnvironment, SessionIdsAreFreshLowerCaseRandomUuids) {
    auto environment = TelemetryNativeSDK::systemAnalyticsEnvironment();
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    auto first = environment.newSessionId();
    auto second = environment.newSessionId();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

} // namespace
