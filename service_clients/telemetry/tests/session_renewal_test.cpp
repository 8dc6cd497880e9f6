#include "telemetry_test_support.h"

#include <future>
#include <thread>

namespace {

using namespace telemetry_test;

// Answers the session start at once and holds the event command until the test
// lets it go, so that a new session start can run while the command is under way.
class HoldingEndpoint final : public lumora::rpc::Endpoint {
public:
    std::int32_t connect() override { return 0; }
    void execute(const Call& call, lumora::rpc::Responder responder) override {
        if (call.code == 22)
            return responder.answer(0, versionReply("2.0"));
        if (call.code == 0)
            return responder.answer(0, confirmedSession(kAppName, "1", "u"));
        held_.push_back(std::move(responder));
        arrived.set_value();
    }
    void release() {
        for (auto& responder : held_)
            responder.answer(0, "");
        held_.clear();
    }

    std::promise<void> arrived;

private:
    std::vector<lumora::rpc::Responder> held_;
};

TEST(TelemetrySessionRenewal, CommandUnderWayOutlivesTheClientANewStartReplaces) {
    auto endpoint = std::make_shared<HoldingEndpoint>();
    auto registration = lumora::rpc::installEndpoint(kSystemEndpoint, endpoint);
    auto helper = sdk::AnalyticsHelperNativeN::statics();
    ASSERT_EQ(helper->StartAppSession(session(kAppName))->AppName(), kAppName);

    auto arrived = endpoint->arrived.get_future();
    auto collected = std::async(std::launch::async, [&] { return helper->CollectEvent(R"({"events":[]})"); });
    arrived.wait();
    EXPECT_EQ(helper->StartAppSession(session(kAppName))->AppName(), kAppName);
    endpoint->release();
    EXPECT_TRUE(collected.get());
}

} // namespace
