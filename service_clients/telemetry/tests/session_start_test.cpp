#include "telemetry_test_support.h"

#include "lumora/rpc/rpc_client.h"

namespace {

using namespace telemetry_test;
using lumora::rpc::CallKind;

struct VersionCase {
    const char* name;
    std::int32_t probeStatus;
    const char* probeReply;
    bool jsonStart;
    bool tokenStart;
    bool eventsByToken;
    bool consentByToken;
};

class ProtocolChoice : public TelemetryTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(ProtocolChoice, VersionDecidesWhichProtocolCarriesWhat) {
    const auto& param = GetParam();
    system->answer(param.probeStatus, param.probeReply);
    if (param.jsonStart)
        system->answer(0, confirmedSession(kAppName, "1.0.0", "user-1"));
    analytics->answer(0, "MyApp::ACK::");
    EXPECT_EQ(helper->StartAppSession(session(kAppName))->AppName(), kAppName);

    auto probe = system->calls().at(0);
    EXPECT_EQ(probe.kind, CallKind::ExecuteCommandNoProgress);
    EXPECT_EQ(probe.service, "SystemPropertiesService");
    EXPECT_EQ(probe.code, 22);
    EXPECT_EQ(probe.request, "{}");
    EXPECT_EQ(system->calls().size(), param.jsonStart ? 2u : 1u);
    ASSERT_EQ(analytics->calls().size(), param.tokenStart ? 1u : 0u);
    if (param.tokenStart) {
        EXPECT_EQ(analytics->lastCall().service, "TA");
        EXPECT_EQ(analytics->lastCall().code, 0);
        EXPECT_EQ(analytics->lastCall().request, "MyApp::CONNECT_APP::");
    }

    // Where the commands of the session go.
    analytics->setDefaultAnswer(0, "::SUCCESS::");
    system->setDefaultAnswer(0, R"({"processing_permissions":{"marketing":"a","support":"b",)"
                                R"("product_enhancement":"c"},"managed":false})");
    auto systemBefore = system->calls().size();
    auto analyticsBefore = analytics->calls().size();
    helper->CollectEvent(R"({"events":[{}]})");
    EXPECT_EQ(analytics->calls().size() - analyticsBefore, param.eventsByToken ? 1u : 0u);
    EXPECT_EQ(system->calls().size() - systemBefore, param.eventsByToken ? 0u : 1u);
    helper->GetConsent();
    EXPECT_EQ(analytics->calls().size() - analyticsBefore, (param.eventsByToken ? 1u : 0u) + param.consentByToken);
    if (param.consentByToken)
        EXPECT_EQ(analytics->lastCall().request, "MyApp::GET_CONSENT::");
    else
        EXPECT_EQ(system->lastCall().code, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ProtocolChoice,
    testing::Values(VersionCase{"v1_47_2_mixed", 0, R"({"result":{"getVersion":"1.47.2"}})", true, true, true, false},
                    VersionCase{"v1_46_mixed", 0, R"({"result":{"getVersion":"1.46"}})", true, true, true, false},
                    VersionCase{"v1_48_mixed", 0, R"({"result":{"getVersion":"1.48"}})", true, true, true, false},
                    VersionCase{"v1_49_json", 0, R"({"result":{"getVersion":"1.49"}})", true, false, false, false},
                    VersionCase{"v1_0_json", 0, R"({"result":{"getVersion":"1.0"}})", true, false, false, false},
                    VersionCase{"v2_3_json", 0, R"({"result":{"getVersion":"2.3"}})", true, false, false, false},
                    VersionCase{"v1_45_token", 0, R"({"result":{"getVersion":"1.45"}})", false, true, true, true},
                    VersionCase{"v1_json", 0, R"({"result":{"getVersion":"1"}})", true, false, false, false},
                    VersionCase{"v0_9_token", 0, R"({"result":{"getVersion":"0.9"}})", false, true, true, true},
                    VersionCase{"empty_token", 0, R"({"result":{"getVersion":""}})", false, true, true, true},
                    VersionCase{"dots_skipped", 0, R"({"result":{"getVersion":"..1..47"}})", true, true, true, false},
                    VersionCase{"not_json_token", 0, "version 2", false, true, true, true},
                    VersionCase{"probe_failed_token", 5, R"({"result":{"getVersion":"2.0"}})", false, true, true,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TelemetryTest, UnreadableVersionEndsTheStartWithTheConversionError) {
    system->answer(0, versionReply("v1.47"));
    auto error = errorOf([&] { helper->StartAppSession(session(kAppName)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), lumora::winrt::hresult::invalidArgument);
    EXPECT_EQ(error->message(), "invalid stoi argument");
    system->answer(0, versionReply("1.99999999999"));
    error = errorOf([&] { helper->StartAppSession(session(kAppName)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), lumora::winrt::hresult::bounds);
    system->answer(0, R"({"result":{}})");
    EXPECT_NE(errorTextOf([&] { helper->StartAppSession(session(kAppName)); }), "");
}

TEST_F(TelemetryTest, JsonStartSendsTheSessionAndReturnsWhatTheServiceConfirmed) {
    system->answer(0, versionReply("2.0"));
    system->answer(0, confirmedSession("Confirmed", "9.9", "svc-user"));
    auto started = helper->StartAppSession(session(kAppName, "1.0.0", "user-1"));
    EXPECT_EQ(system->lastCall().service, "AnalyticsService");
    EXPECT_EQ(system->lastCall().code, 0);
    EXPECT_EQ(system->lastCall().request,
              R"({"app_session":{"app_name":"MyApp","app_version":"1.0.0","user_id":"user-1"}})");
    EXPECT_EQ(started->AppName(), "Confirmed");
    EXPECT_EQ(started->AppVersion(), "9.9");
    EXPECT_EQ(started->UserId(), "svc-user");

    system->answer(0, versionReply("2.0"));
    system->answer(0, confirmedSession(kAppName, "", ""));
    helper->StartAppSession(session(kAppName, "", ""));
    EXPECT_EQ(system->lastCall().request, R"({"app_session":{"app_name":"MyApp","app_version":""}})");
}

struct StartFailure {
    const char* name;
    std::int32_t startStatus;
    const char* startReply;
    const char* text;
};

class JsonStartFailure : public TelemetryTest, public testing::WithParamInterface<StartFailure> {};

TEST_P(JsonStartFailure, IsThrownThroughTheErrorScheme) {
    system->answer(0, versionReply("2.0"));
    system->answer(GetParam().startStatus, GetParam().startReply);
    auto error = errorOf([&] { helper->StartAppSession(session(kAppName)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), lumora::winrt::hresult::fail);
    EXPECT_EQ(error->message(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Statuses, JsonStartFailure,
                         testing::Values(StartFailure{"first_name", 0x20000001, "", "FunctionNotFoundError"},
                                         StartFailure{"eighth_name", 0x20000008, "", "InvalidCFGFlie"},
                                         StartFailure{"past_the_list", 0x2000000E, "", "536870926"},
                                         StartFailure{"minus_one", -1, "", "-1"},
                                         StartFailure{"ok_but_not_json", 0, "accepted", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TelemetryTest, EmptyAppNameIsRefusedAndKeepsTheSession) {
    start(Mode::JsonOnly);
    auto before = system->calls().size();
    EXPECT_EQ(errorTextOf([&] { helper->StartAppSession(session("")); }), "InvalidFieldValues");
    EXPECT_EQ(system->calls().size(), before);
    system->answer(0, "");
    EXPECT_TRUE(helper->SendEvents());
}

struct AckCase {
    const char* name;
    const char* reply;
    bool starts;
};

class TokenAcknowledgement : public TelemetryTest, public testing::WithParamInterface<AckCase> {};

TEST_P(TokenAcknowledgement, MustEchoTheAppNameExactly) {
    system->answer(0, versionReply("0.9"));
    analytics->answer(0, GetParam().reply);
    auto text = errorTextOf([&] {
        auto started = helper->StartAppSession(session(kAppName, "2.1", "u"));
        EXPECT_EQ(started->AppName(), kAppName);
        EXPECT_EQ(started->AppVersion(), "2.1");
        EXPECT_EQ(started->UserId(), "u");
    });
    EXPECT_EQ(text, GetParam().starts ? "" : "-1");
}

INSTANTIATE_TEST_SUITE_P(Replies, TokenAcknowledgement,
                         testing::Values(AckCase{"exact", "MyApp::ACK::", true},
                                         AckCase{"line_break", "MyApp::ACK::\n", false},
                                         AckCase{"token_alone", "::ACK::", false},
                                         AckCase{"other_case", "myapp::ACK::", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TelemetryTest, MixedStartKeepsAJsonSuccessWhenTheTokenStartFails) {
    system->answer(0, versionReply("1.47.2"));
    system->answer(0, confirmedSession("Confirmed", "9.9", "svc-user"));
    analytics->answer(0, "nope");
    auto started = helper->StartAppSession(session(kAppName, "1.0.0", "user-1"));
    EXPECT_EQ(started->AppName(), kAppName);
    EXPECT_EQ(started->AppVersion(), "1.0.0");
    EXPECT_EQ(started->UserId(), "user-1");
}

TEST_F(TelemetryTest, TokenStartReportsARefusedConnection) {
    system->answer(0, versionReply("0.9"));
    analytics->connectStates({7});
    EXPECT_EQ(errorTextOf([&] { helper->StartAppSession(session(kAppName)); }), "7");
    EXPECT_TRUE(analytics->calls().empty());
    // Without a connected analytics client nothing goes out by token.
    EXPECT_FALSE(helper->CollectEvent(R"({"events":[]})"));
    EXPECT_TRUE(analytics->calls().empty());
}

TEST_F(TelemetryTest, JsonCommandsGoOutAlthoughTheSystemClientDidNotConnect) {
    system->connectStates({3});
    system->answer(0, versionReply("2.0"));
    system->answer(0, confirmedSession(kAppName, "1", "u"));
    EXPECT_EQ(helper->StartAppSession(session(kAppName))->AppName(), kAppName);
    system->answer(0, "");
    EXPECT_TRUE(helper->SendEvents());
    EXPECT_EQ(system->lastCall().code, 8);
}

TEST(TelemetryWithoutService, EveryCallTakesTheErrorPathAtOnce) {
    auto helper = sdk::AnalyticsHelperNativeN::statics();
    auto text = errorTextOf([&] { helper->StartAppSession(session(kAppName)); });
    EXPECT_EQ(text, std::to_string(TQRpcClient_Native::statusCannotConnect));
    EXPECT_FALSE(helper->CollectEvent(R"({"events":[{}]})"));
    EXPECT_FALSE(helper->RegisterDataClass(nullptr, std::make_shared<sdk::AnalyticsDataClassN>()));
    EXPECT_EQ(helper->GetConsent()->ProcessingPermissions()->Marketing(), "Unknown");
    EXPECT_TRUE(helper->SendEvents()); // token mode: nothing to flush
}

} // namespace
