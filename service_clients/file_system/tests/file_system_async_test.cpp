#include "file_system_test_support.h"

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/activation.h"

#include <thread>

namespace {

using namespace file_system_test;
using lumora::winrt::AsyncStatus;
namespace hresult = lumora::winrt::hresult;

TEST_F(FileSystemTest, ReturnsBeforeTheServiceAnswers) {
    fake->holdNext(0, R"({"result":true})");
    std::string path = "C:\\old";
    auto operation = fileSystem->DeleteFileSystemObject(path, true);
    path = "changed"; // the request was taken when the call began
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    EXPECT_EQ(fake->lastCall().request, R"({"path":"C:\\old","deleteParentObject":true})");

    std::thread service([&] { fake->releaseHeld(); });
    EXPECT_TRUE(operation.get());
    service.join();
}

TEST_F(FileSystemTest, CancelEndsTheOperationWhenTheCallCompletes) {
    fake->holdNext(0, R"({"result":{"path":"D","isDirectory":true}})");
    auto operation = fileSystem->EnumerateDirectory("D", true);
    operation.Cancel();
    EXPECT_EQ(operation.Status(), AsyncStatus::Started);
    fake->releaseHeld();
    EXPECT_EQ(operation.Status(), AsyncStatus::Canceled);
    EXPECT_EQ(failureOf(operation), hresult::canceled);
}

TEST_F(FileSystemTest, CallsRunSideBySide) {
    fake->holdNext(0, R"({"result":true})");
    fake->holdNext(0, R"({"result":"text"})");
    auto first = fileSystem->DirectoryExists("a");
    auto second = fileSystem->GetPathText("b");
    EXPECT_EQ(fake->releaseHeld(), 2u);
    EXPECT_TRUE(first.get());
    EXPECT_EQ(second.get(), "text");
}

// Stands in for an RPC client class that lacks the statics.
class StaticsLessRpcClass final : public lumora::winrt::ActivationFactory {
public:
    std::string runtimeClassName() const override { return TQRpcClient_Native::RpcClient::className; }
};

TEST_F(FileSystemTest, ActivationFailureOfTheRpcClassEndsTheOperation) {
    auto broken = lumora::winrt::registerActivationFactory(TQRpcClient_Native::RpcClient::className,
                                                           std::make_shared<StaticsLessRpcClass>());
    auto operation = fileSystem->DirectoryExists("d");
    EXPECT_EQ(operation.Status(), AsyncStatus::Error);
    EXPECT_EQ(operation.ErrorCode(), hresult::noInterface);
    EXPECT_TRUE(fake->calls().empty());
}

// No service on this system: every operation is finished at once, on its failure road.
TEST(FileSystemWithoutService, EveryOperationTakesItsFailureRoad) {
    auto fileSystem = sdk::FileSystemHelperNative::statics();
    EXPECT_FALSE(fileSystem->DirectoryExists("d").get());
    EXPECT_EQ(fileSystem->GetPathText("p").get(), "");
    EXPECT_FALSE(fileSystem->WriteFileContents("f", "x", {}, {}).get());
    EXPECT_FALSE(fileSystem->RunPathCommand128("p").get());
    EXPECT_FALSE(fileSystem->RunPathPairCommand32("a", "b").get());
    EXPECT_FALSE(fileSystem->RunPathPairCommand512("a", "b").get());
    EXPECT_FALSE(fileSystem->DeleteFileSystemObject("d", true).get());

    auto listing = fileSystem->EnumerateDirectory("d", false);
    EXPECT_EQ(listing.Status(), AsyncStatus::Error);
    EXPECT_EQ(listing.ErrorCode(), TQRpcClient_Native::statusCannotConnect);
    try {
        listing.get();
    } catch (const lumora::winrt::Error& error) {
        EXPECT_EQ(error.message(), "RpcClient::ExecuteCommandWithEndpointAsync returned error");
    }
    // Its reply is read whatever the status; there is none.
    EXPECT_EQ(fileSystem->GetFileSystemObject("f").Status(), AsyncStatus::Error);
}

} // namespace
