#include "lumora/rpc/endpoint.h"
#include "lumora/rpc/testing/fake_endpoint.h"
#include "rpc_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace TQRpcClient_Native;
using lumora::rpc::CallKind;
using lumora::rpc::testing::InstalledFake;
using lumora::winrt::AsyncStatus;
using lumora::winrt::Error;
namespace hresult = lumora::winrt::hresult;

constexpr const char* kEndpoint = "TQSysInfoRpcEndpoint";

class FakeEndpointTest : public testing::Test {
protected:
    InstalledFake fake{kEndpoint};
    std::shared_ptr<IRpcClient> client = rpc_test::client(kEndpoint);
    std::string reply;
};

TEST_F(FakeEndpointTest, RecordsEveryCallWithItsRoad) {
    client->ExecuteCommand(
        "LauncherService", 4, R"({"path":"p"})", [](const std::string&) {}, reply);
    client->ExecuteCommandNoProgress("SystemPropertiesService", 7, "{}", reply);
    rpc_test::statics()->ExecuteCommandWithEndpointAsync(kEndpoint, "FileSystemService", 256, "{}", nullptr, reply);
    rpc_test::statics()->ExecuteCommandWithEndpoint(kEndpoint, "WindowsNTService", 32, R"({"serviceName":"s"})", reply);

    auto calls = fake->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, CallKind::ExecuteCommand);
    EXPECT_EQ(calls[0].service, "LauncherService");
    EXPECT_EQ(calls[0].code, 4);
    EXPECT_EQ(calls[0].request, R"({"path":"p"})");
    EXPECT_TRUE(calls[0].hasProgress);
    EXPECT_EQ(calls[1].kind, CallKind::ExecuteCommandNoProgress);
    EXPECT_FALSE(calls[1].hasProgress);
    EXPECT_EQ(calls[2].kind, CallKind::ExecuteCommandWithEndpointAsync);
    EXPECT_EQ(calls[2].code, 256);
    EXPECT_FALSE(calls[2].hasProgress);
    EXPECT_EQ(calls[3].kind, CallKind::ExecuteCommandWithEndpoint);
    EXPECT_EQ(calls[3].service, "WindowsNTService");
    EXPECT_EQ(calls[3].code, 32);
    EXPECT_EQ(calls[3].request, R"({"serviceName":"s"})");
    EXPECT_FALSE(calls[3].hasProgress);
}

TEST_F(FakeEndpointTest, SynchronousStaticReturnsTheStatusWithTheReplyOrThrows) {
    fake->answer(0x20000004, R"({"result":{}})");
    EXPECT_EQ(rpc_test::statics()->ExecuteCommandWithEndpoint(kEndpoint, "S", 6, "{}", reply), 0x20000004);
    EXPECT_EQ(reply, R"({"result":{}})");

    fake->failNext(Error(hresult::rpcCallFailed, "broken pipe"));
    try {
        rpc_test::statics()->ExecuteCommandWithEndpoint(kEndpoint, "S", 6, "{}", reply);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), hresult::rpcCallFailed);
    }
}

TEST_F(FakeEndpointTest, AnswersInScriptOrderThenWithTheDefault) {
    fake->answer(0, "first");
    fake->answer(0x20000002, "second");
    EXPECT_EQ(client->ExecuteCommandNoProgress("S", 1, "{}", reply), 0);
    EXPECT_EQ(reply, "first");
    EXPECT_EQ(client->ExecuteCommandNoProgress("S", 1, "{}", reply), 0x20000002);
    EXPECT_EQ(reply, "second");
    EXPECT_EQ(client->ExecuteCommandNoProgress("S", 1, "{}", reply), 1);
}

TEST_F(FakeEndpointTest, ProgressReachesTheCallbackBeforeTheAnswer) {
    fake->answer(0, "done", {"10%", "90%"});
    std::vector<std::string> seen;
    EXPECT_EQ(client->ExecuteCommand(
                  "S", 1, "{}", [&](const std::string& text) { seen.push_back(text); }, reply),
              0);
    EXPECT_EQ(seen, (std::vector<std::string>{"10%", "90%"}));

    fake->answer(0, "done", {"dropped"});
    EXPECT_EQ(client->ExecuteCommand("S", 1, "{}", nullptr, reply), 0); // an empty callback is allowed
}

TEST_F(FakeEndpointTest, FailedCallThrowsOrFailsTheOperation) {
    fake->failNext(Error(hresult::rpcCallFailed, "broken pipe"));
    try {
        client->ExecuteCommand("S", 1, "{}", nullptr, reply);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), hresult::rpcCallFailed);
        EXPECT_EQ(error.message(), "broken pipe");
    }
    fake->failNext(Error(hresult::fail, "async"));
    auto operation = rpc_test::statics()->ExecuteCommandWithEndpointAsync(kEndpoint, "S", 1, "{}", nullptr, reply);
    EXPECT_EQ(operation.Status(), AsyncStatus::Error);
    EXPECT_EQ(operation.ErrorCode(), hresult::fail);
}

TEST_F(FakeEndpointTest, HeldAnswerFinishesTheOperationLaterWithItsReply) {
    fake->holdNext(0, R"({"result":true})");
    auto operation = rpc_test::statics()->ExecuteCommandWithEndpointAsync(kEndpoint, "S", 2, "{}", nullptr, reply);
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    operation.Cancel(); // the call itself is never cancelled
    EXPECT_TRUE(reply.empty());

    EXPECT_EQ(fake->releaseHeld(), 1u);
    EXPECT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(operation.get(), 0);
    EXPECT_EQ(reply, R"({"result":true})");
}

TEST(FakeEndpoint, DroppedWithHeldCallsFailsThemInsteadOfHanging) {
    std::string reply;
    lumora::winrt::AsyncOperation<std::int32_t> operation;
    {
        InstalledFake fake(kEndpoint);
        fake->holdNext(0, "never");
        operation = rpc_test::statics()->ExecuteCommandWithEndpointAsync(kEndpoint, "S", 2, "{}", nullptr, reply);
        EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    }
    ASSERT_TRUE(operation.wait_for(1s));
    EXPECT_EQ(operation.ErrorCode(), hresult::rpcCallFailed);
    EXPECT_TRUE(reply.empty());
}

TEST_F(FakeEndpointTest, SynchronousCallWaitsOnlyAsLongAsTheBound) {
    lumora::rpc::setSyncCallTimeout(50ms);
    fake->script({0, "late", {"progress after the caller left"}, std::nullopt, true});
    std::atomic<int> progressAfterReturn{0};
    bool returned = false;
    try {
        client->ExecuteCommand(
            "S", 1, "{}", [&](const std::string&) { progressAfterReturn += returned; }, reply);
        FAIL() << "no timeout";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), hresult::timeout);
    }
    returned = true;
    lumora::rpc::setSyncCallTimeout(30s);
    EXPECT_EQ(fake->releaseHeld(), 1u); // a late answer and its progress go nowhere
    EXPECT_EQ(progressAfterReturn, 0);
}

TEST_F(FakeEndpointTest, ConnectStatesAreUsedInOrder) {
    fake->connectStates({5, 0});
    EXPECT_EQ(client->Connect(), 5);
    EXPECT_EQ(client->Connect(), 0);
    EXPECT_EQ(client->Connect(), 0);
    EXPECT_EQ(fake->connectCount(), 3u);
}

TEST_F(FakeEndpointTest, ConcurrentCommandsOnOneClientAreAllAnswered) {
    fake->setDefaultAnswer(0, "ok");
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                std::string own;
                if (client->ExecuteCommandNoProgress("S", t, "{}", own) == 0 && own == "ok")
                    ++answered;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(fake->calls().size(), 200u);
}

} // namespace
