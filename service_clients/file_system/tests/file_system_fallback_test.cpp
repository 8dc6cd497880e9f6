// A program beside the component that does not link it: the component is found
// by the activation fall-back in the program's folder.
#include "file_system_native_sdk/file_system_helper_native.h"
#include "lumora/rpc/testing/fake_endpoint.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

namespace {

namespace sdk = Tq::Velmora::Client::SDKs::FileSystemNativeSDK;

TEST(FileSystemFallback, ComponentIsLoadedFromTheProgramFolder) {
    const auto library =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "libTq.Velmora.Client.SDKs.FileSystemNativeSDK.so";
    ASSERT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    auto fileSystem = sdk::FileSystemHelperNative::statics();
    EXPECT_NE(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_FALSE(fileSystem->DirectoryExists("C:\\old").get());

    lumora::rpc::testing::InstalledFake service("TQSysInfoRpcEndpoint");
    service->answer(0, R"({"result":true})");
    EXPECT_TRUE(fileSystem->DirectoryExists("C:\\old").get());
    EXPECT_EQ(service->lastCall().request, R"({"path":"C:\\old"})");
}

} // namespace
