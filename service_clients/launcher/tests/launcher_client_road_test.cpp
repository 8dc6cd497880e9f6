// The launcher's one RPC client from its first command on. One test, in order, in
// a program of its own: the client is made once per process and kept.
#include "launcher_test_support.h"

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/activation.h"

namespace {

using namespace launcher_test;
using namespace lumora;

// Stands in for the RPC client class: creation gives no client, or fails.
class BrokenRpcClass final : public winrt::ActivationFactory, public TQRpcClient_Native::IRpcClientFactory {
public:
    explicit BrokenRpcClass(bool throws) : throws_(throws) {}
    std::string runtimeClassName() const override { return TQRpcClient_Native::RpcClient::className; }
    std::shared_ptr<TQRpcClient_Native::IRpcClient> CreateWithEndpoint(const std::string&) override {
        if (throws_)
            throw winrt::Error(winrt::hresult::code(0x80070005), "access denied");
        return nullptr;
    }

private:
    bool throws_;
};

void expectError(const std::function<void()>& body, std::int32_t code, const std::string& message) {
    try {
        body();
        ADD_FAILURE() << "no error";
    } catch (const winrt::Error& error) {
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

TEST(LauncherClientRoad, FromNoClientToAKeptClientThatNeverConnected) {
    auto launcher = statics();
    {
        auto noClient = winrt::registerActivationFactory(TQRpcClient_Native::RpcClient::className,
                                                         std::make_shared<BrokenRpcClass>(false));
        expectError([&] { launcher->IsProcessRunningEx(1); }, winrt::hresult::invalidArgument,
                    "Unable to get Rpc Client");
    }
    {
        auto failing = winrt::registerActivationFactory(TQRpcClient_Native::RpcClient::className,
                                                        std::make_shared<BrokenRpcClass>(true));
        expectError([&] { launcher->GetVersion(); }, winrt::hresult::code(0x80070005), "access denied");
    }

    // No service on this system: the connection check fails, for the asynchronous
    // twin just as for the synchronous method, and the operation is already failed.
    auto operation = launcher->CreateProcessAsSystemExAsync("p", "a", false);
    EXPECT_EQ(operation.Status(), winrt::AsyncStatus::Error);
    expectError([&] { operation.get(); }, winrt::hresult::invalidArgument, "Unable to get connect to Rpc endpoint");

    // The client stays: the next command is sent without a new check and meets
    // the transport's "cannot connect" as its status.
    auto result = launcher->RegSvr32("x.dll", true, false, false, false);
    EXPECT_EQ(result->Status(), static_cast<std::uint32_t>(TQRpcClient_Native::statusCannotConnect));
    EXPECT_EQ(result->LaunchedPid(), 0u);
    EXPECT_TRUE(result->ResultMessage().empty());

    // Once a service listens, commands reach it on the same, never connected, client.
    rpc::testing::InstalledFake service(kEndpoint);
    service->answer(0, R"({"result":{"isRunning":true}})");
    EXPECT_TRUE(launcher->IsProcessRunningEx(9)->IsRunning());
    EXPECT_EQ(service->connectCount(), 0u);
    EXPECT_EQ(service->calls().size(), 1u);
}

} // namespace
