#include "telemetry_test_support.h"

#include "lumora/winrt/json.h"

namespace {

using namespace telemetry_test;

std::shared_ptr<sdk::AnalyticsDataClassN> dataClass(const std::string& fields, const std::string& version = "") {
    auto made = std::make_shared<sdk::AnalyticsDataClassN>();
    made->Name("TQ Lumora Video");
    made->Id("10.71");
    made->Version(version);
    made->Fields(fields);
    return made;
}

TEST_F(TelemetryTest, JsonRegistrationSendsOnlyNameAndId) {
    start(Mode::JsonOnly);
    system->answer(0, "");
    EXPECT_TRUE(helper->RegisterDataClass(nullptr, dataClass(R"({"a":1})", "3")));
    EXPECT_EQ(system->lastCall().service, "AnalyticsService");
    EXPECT_EQ(system->lastCall().code, 2);
    EXPECT_EQ(system->lastCall().request, R"({"data_class":{"name":"TQ Lumora Video","id":"10.71"}})");
    system->answer(4, "");
    EXPECT_FALSE(helper->RegisterDataClass(nullptr, dataClass("")));
}

TEST_F(TelemetryTest, TokenRegistrationSplicesTheFieldsIntoTheArray) {
    start(Mode::Mixed);
    analytics->answer(0, "done ::SUCCESS:: here");
    EXPECT_TRUE(helper->RegisterDataClass(nullptr, dataClass(R"({"a":1}, {"b":"x"})")));
    EXPECT_EQ(
        analytics->lastCall().request,
        R"(MyApp::REGISTER_DATACLASS::{"name":"TQ Lumora Video","id":"10.71","version":"","fields":[{"a":1}, {"b":"x"}]})");
    analytics->answer(0, "::SUCCESS");
    EXPECT_FALSE(helper->RegisterDataClass(nullptr, dataClass("")));
    EXPECT_EQ(analytics->lastCall().request,
              R"(MyApp::REGISTER_DATACLASS::{"name":"TQ Lumora Video","id":"10.71","version":"","fields":[]})");
}

TEST_F(TelemetryTest, FieldsThatAreNotArrayContentAreNeverSent) {
    start(Mode::TokenOnly);
    analytics->setDefaultAnswer(0, "::SUCCESS::");
    for (const char* fields : {R"(1],"name":"other)", R"({"a":1)", "1,", R"(1]}{"x":[2)"}) {
        EXPECT_FALSE(helper->RegisterDataClass(nullptr, dataClass(fields))) << fields;
        EXPECT_TRUE(analyticsCalls().empty()) << fields;
    }
}

TEST_F(TelemetryTest, JsonEventGoesOutAsGiven) {
    start(Mode::JsonOnly);
    const std::string event = "{ \"events\" : [ ] }";
    system->answer(0, "");
    EXPECT_TRUE(helper->CollectEvent(event));
    EXPECT_EQ(system->lastCall().code, 4);
    EXPECT_EQ(system->lastCall().request, event);
    system->answer(9, "");
    EXPECT_FALSE(helper->CollectEvent("not json"));
}

TEST_F(TelemetryTest, TokenEventTravelsInTheSessionEnvelope) {
    start(Mode::Mixed);
    milliseconds += 61'999;
    analytics->answer(0, "xx::SUCCESS");
    EXPECT_TRUE(helper->CollectEvent(R"({"other":1,"events":[{"10.71":{"V":"1.0","4":"AppLaunch"}}]})"));
    EXPECT_EQ(analytics->lastCall().request,
              std::string("MyApp::COLLECT_DATACLASS::") +
                  R"({"events":[{"appsession":{"V":"2.0","DT":"20230715T000805","1":"MyApp","2":"1.0.0",)" +
                  R"("3":")" + kSessionId + R"(","4":61,"5":"user-1","6":"10.0.22631.3007","7":"Production",)" +
                  R"("8":"User"},"data":[{"10.71":{"V":"1.0","4":"AppLaunch"}}]}]})");
    analytics->answer(0, "::SUCCES");
    EXPECT_FALSE(helper->CollectEvent(R"({"events":[]})"));
}

TEST_F(TelemetryTest, EnvelopeSecondsCountWholeSecondsFromTheStart) {
    start(Mode::TokenOnly);
    analytics->setDefaultAnswer(0, "::SUCCESS");
    for (auto [elapsed, seconds] :
         {std::pair{0, "\"4\":0,"}, {999, "\"4\":0,"}, {1000, "\"4\":1,"}, {4'321'000, "\"4\":4321,"}}) {
        auto now = milliseconds;
        milliseconds += elapsed;
        helper->CollectEvent(R"({"events":[]})");
        milliseconds = now;
        EXPECT_NE(analytics->lastCall().request.find(seconds), std::string::npos) << elapsed;
    }
}

TEST_F(TelemetryTest, EnvelopeValuesAreEscaped) {
    system->answer(0, versionReply("0.9"));
    const std::string name = R"(My"App)";
    analytics->answer(0, name + "::ACK::");
    helper->StartAppSession(session(name, "1\\2", "u\"},\"data\":[1]}]}"));
    analytics->answer(0, "::SUCCESS");
    EXPECT_TRUE(helper->CollectEvent(R"({"events":[]})"));
    auto request = analytics->lastCall().request;
    auto envelope = request.substr(request.find("::COLLECT_DATACLASS::") + 21);
    auto parsed = lumora::winrt::json::JsonObject::Parse(envelope);
    auto appSession = parsed.GetNamedArray("events").GetObjectAt(0).GetNamedObject("appsession");
    EXPECT_EQ(appSession.GetNamedString("1"), name);
    EXPECT_EQ(appSession.GetNamedString("2"), "1\\2");
    EXPECT_EQ(appSession.GetNamedString("5"), "u\"},\"data\":[1]}]}");
    EXPECT_EQ(parsed.GetNamedArray("events").GetObjectAt(0).GetNamedArray("data").Size(), 0u);
}

TEST_F(TelemetryTest, TokenEventWithoutEventsIsDroppedAsDone) {
    start(Mode::TokenOnly);
    EXPECT_TRUE(helper->CollectEvent("not json"));
    EXPECT_TRUE(helper->CollectEvent(R"({"event":[]})"));
    EXPECT_TRUE(analyticsCalls().empty());
    EXPECT_NE(errorTextOf([&] { helper->CollectEvent(R"({"events":{}})"); }), "");
    EXPECT_TRUE(analyticsCalls().empty());
}

TEST_F(TelemetryTest, SendEventsFlushesOnlyInTheJsonProtocol) {
    start(Mode::Mixed);
    EXPECT_TRUE(helper->SendEvents());
    EXPECT_TRUE(systemCalls().empty());
    EXPECT_TRUE(analyticsCalls().empty());

    start(Mode::JsonOnly);
    system->answer(0, "");
    EXPECT_TRUE(helper->SendEvents());
    ASSERT_EQ(systemCalls().size(), 1u);
    EXPECT_EQ(systemCalls()[0].code, 8);
    EXPECT_EQ(systemCalls()[0].request, "{}");
    system->answer(2, "");
    EXPECT_FALSE(helper->SendEvents());
}

} // namespace
