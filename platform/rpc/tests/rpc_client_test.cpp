#include "lumora/rpc/endpoint.h"
#include "lumora/rpc/testing/fake_endpoint.h"
#include "lumora/winrt/json.h"
#include "rpc_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TQRpcClient_Native;
using lumora::rpc::testing::InstalledFake;
using lumora::winrt::AsyncStatus;

TEST(RpcClient, IsActivatedByItsClassName) {
    auto factory = lumora::winrt::getActivationFactory(RpcClient::className);
    EXPECT_EQ(factory->runtimeClassName(), "TQRpcClient_Native.RpcClient");
    EXPECT_NE(std::dynamic_pointer_cast<IRpcClientStatics>(factory), nullptr);
    EXPECT_EQ(rpc_test::client("TQSysInfoRpcEndpoint")->runtimeClassName(), "TQRpcClient_Native.RpcClient");
}

TEST(RpcClient, WithoutAServiceEveryCallMeetsCannotConnectAtOnce) {
    auto client = rpc_test::client("TQAppHelperRpcEndpoint");
    EXPECT_EQ(client->Connect(), statusCannotConnect);
    EXPECT_NE(statusCannotConnect, 0);

    std::string reply = "untouched";
    EXPECT_EQ(client->ExecuteCommand("LauncherService", 2, "{}", nullptr, reply), statusCannotConnect);
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(client->ExecuteCommandNoProgress("SystemPropertiesService", 1, "{}", reply), statusCannotConnect);

    auto operation = rpc_test::statics()->ExecuteCommandWithEndpointAsync("TQSysInfoRpcEndpoint", "FileSystemService",
                                                                          2, "{}", nullptr, reply);
    EXPECT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(operation.get(), statusCannotConnect);
    EXPECT_EQ(rpc_test::statics()->ExecuteCommandWithEndpoint("TQSysInfoRpcEndpoint", "SystemPropertiesService", 0,
                                                              "{}", reply),
              statusCannotConnect);
    EXPECT_EQ(reply, "untouched");
}

TEST(RpcClient, InformationTextCarriesTheVersion) {
    auto info = lumora::winrt::json::JsonObject::Parse(rpc_test::client("TQAppHelperRpcEndpoint")->GetInfo());
    EXPECT_FALSE(info.GetNamedString("Version").empty());

    InstalledFake fake("TQAppHelperRpcEndpoint");
    fake->setClientInfo("not json");
    EXPECT_EQ(rpc_test::client("TQAppHelperRpcEndpoint")->GetInfo(), "not json");
}

TEST(RpcClient, EndpointIsLookedUpOnEveryCall) {
    auto client = rpc_test::client("TQAppHelperRpcEndpoint");
    std::string reply;
    {
        InstalledFake fake("TQAppHelperRpcEndpoint");
        fake->answer(0, "{}");
        EXPECT_EQ(client->ExecuteCommand("LauncherService", 8, "{}", nullptr, reply), 0);
    }
    EXPECT_EQ(client->ExecuteCommand("LauncherService", 8, "{}", nullptr, reply), statusCannotConnect);
}

TEST(RpcClient, LaterInstallReplacesAndEarlierRemovalLeavesIt) {
    auto first = std::make_unique<InstalledFake>("TQSysInfoRpcEndpoint");
    InstalledFake second("TQSysInfoRpcEndpoint");
    first.reset();
    std::string reply;
    second->answer(0, "ok");
    EXPECT_EQ(rpc_test::client("TQSysInfoRpcEndpoint")->ExecuteCommandNoProgress("S", 1, "{}", reply), 0);
    EXPECT_EQ(second->calls().size(), 1u);
}

} // namespace
