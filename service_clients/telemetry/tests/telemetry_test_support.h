// Recording endpoints in place of the analytics service's two endpoints, a fixed
// clock, session id and OS text, and sessions started in each protocol mode.
#pragma once

#include "lumora/rpc/testing/fake_endpoint.h"
#include "lumora/winrt/error.h"
#include "telemetry_native_sdk/analytics_environment.h"
#include "telemetry_native_sdk/analytics_helper_native.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace telemetry_test {

namespace sdk = TelemetryNativeSDK;
using lumora::rpc::Call;
using lumora::rpc::testing::InstalledFake;

inline constexpr const char* kSystemEndpoint = "TQSysInfoRpcEndpoint";
inline constexpr const char* kAnalyticsEndpoint = "TQAnalyticsRpcEndpoint";
inline constexpr const char* kAppName = "MyApp";
inline constexpr const char* kSessionId = "3f2b8c1e-9d4a-4e6b-8a7c-5d1e2f3a4b5c";

enum class Mode { JsonOnly, Mixed, TokenOnly };

// versionReply("2.3") gives {"result":{"getVersion":"2.3"}}. The text is pasted in unescaped, so a
// quote or backslash in it would break the JSON.
inline std::string versionReply(const std::string& version) {
    return R"({"result":{"getVersion":")" + version + R"("}})";
}

inline std::string confirmedSession(const std::string& name, const std::string& version, const std::string& user) {
    return R"({"app_session":{"app_name":")" + name + R"(","app_version":")" + version + R"(","user_id":")" + user +
           R"("}})";
}

// The default version and user are the ones start() puts into its confirmed session; change them
// in both places together.
inline std::shared_ptr<sdk::AnalyticsSessionN> session(const std::string& name, const std::string& version = "1.0.0",
                                                       const std::string& user = "user-1") {
    auto made = std::make_shared<sdk::AnalyticsSessionN>();
    made->AppName(name);
    made->AppVersion(version);
    made->UserId(user);
    return made;
}

// The Error `body` throws, nothing when it throws none.
inline std::optional<lumora::winrt::Error> errorOf(const std::function<void()>& body) {
    // Only lumora::winrt::Error is caught; an exception of another type passes through to the
    // caller.
    try {
        body();
    } catch (const lumora::winrt::Error& error) {
        return error;
    }
    return std::nullopt;
}

// Its message, "" when it throws none.
inline std::string errorTextOf(const std::function<void()>& body) {
    auto error = errorOf(body);
    return error ? error->message() : "";
}

class TelemetryTest : public testing::Test {
protected:
    void SetUp() override {
        // The second lambda holds this, so the environment must not outlive the fixture:
        // TearDown() replaces it before gtest destroys the object. It reads milliseconds at each
        // call, so a test that changes the field moves the clock for the next reading.
        sdk::setAnalyticsEnvironment({[] {
                                          std::tm local{};
                                          // tm counts years from 1900, so 2023 is stored as 123,
                                          // and months from 0, so 6 is July. The hour keeps the
                                          // zero from the empty braces, which makes the time
                                          // 00:08:05.
                                          local.tm_year = 2023 - 1900;
                                          local.tm_mon = 6;
                                          local.tm_mday = 15;
                                          local.tm_min = 8;
                                          local.tm_sec = 5;
                                          return local;
                                      },
                                      [this] { return milliseconds; }, [] { return std::string(kSessionId); },
                                      [] { return std::string("10.0.22631.3007"); }});
    }
    void TearDown() override { sdk::setAnalyticsEnvironment(sdk::systemAnalyticsEnvironment()); }

    // Starts a session of kAppName whose protocol choice is `mode`, the service
    // answering every start exchange with success.
    void start(Mode mode) {
        // The version reply decides the mode, so it is set first in each case. The confirmations
        // follow: a session from system for JsonOnly, an ACK from analytics for TokenOnly, and
        // both for Mixed.
        switch (mode) {
        case Mode::JsonOnly:
            system->answer(0, versionReply("2.3"));
            system->answer(0, confirmedSession(kAppName, "1.0.0", "user-1"));
            break;
        case Mode::Mixed:
            system->answer(0, versionReply("1.47.2"));
            system->answer(0, confirmedSession(kAppName, "1.0.0", "user-1"));
            analytics->answer(0, std::string(kAppName) + "::ACK::");
            break;
        case Mode::TokenOnly:
            system->answer(0, versionReply("0.9"));
            analytics->answer(0, std::string(kAppName) + "::ACK::");
            break;
        }
        // On a mismatch ASSERT_EQ leaves start() only: the counters below keep their old values,
        // and the calling test goes on unless it checks HasFatalFailure().
        ASSERT_EQ(helper->StartAppSession(session(kAppName))->AppName(), kAppName);
        systemCallsAtStart = system->calls().size();
        analyticsCallsAtStart = analytics->calls().size();
    }

    // Calls made since the session start.
    std::vector<Call> systemCalls() const { return since(system->calls(), systemCallsAtStart); }
    std::vector<Call> analyticsCalls() const { return since(analytics->calls(), analyticsCallsAtStart); }

    std::uint64_t milliseconds = 5'000'000;
    // Both fakes are declared before helper, so they are built before it and destroyed after it
    // has let go of its pointer.
    InstalledFake system{kSystemEndpoint};
    InstalledFake analytics{kAnalyticsEndpoint};
    std::shared_ptr<sdk::IAnalyticsHelperNativeNStatics> helper = sdk::AnalyticsHelperNativeN::statics();

private:
    static std::vector<Call> since(std::vector<Call> calls, std::size_t first) {
        // The count is capped because erasing past the end is undefined. With 3 calls at the start
        // and 5 now, the last 2 remain; with only 2 now, the result is empty.
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())));
        return calls;
    }
    // Both counters are zero until start() completes, so before that the two lists hold all the
    // calls recorded so far.
    std::size_t systemCallsAtStart = 0;
    std::size_t analyticsCallsAtStart = 0;
};

} // namespace telemetry_test
