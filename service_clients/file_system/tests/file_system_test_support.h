// A recording endpoint in place of the file-system service, and the component's
// statics as callers reach them.
#pragma once

#include "file_system_native_sdk/file_system_helper_native.h"
#include "lumora/rpc/testing/fake_endpoint.h"
#include "lumora/winrt/error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace file_system_test {

namespace sdk = Tq::Velmora::Client::SDKs::FileSystemNativeSDK;
using Statics = sdk::IFileSystemHelperNativeStatics;

inline constexpr const char* kEndpoint = "TQSysInfoRpcEndpoint";

class FileSystemTest : public testing::Test {
protected:
    lumora::rpc::testing::InstalledFake fake{kEndpoint};
    std::shared_ptr<Statics> fileSystem = sdk::FileSystemHelperNative::statics();
};

// The value of a finished operation, or the code of its failure (0 when it has none).
template <typename T> std::int32_t failureOf(const lumora::winrt::AsyncOperation<T>& operation) {
    EXPECT_TRUE(operation.wait_for(std::chrono::seconds(5)));
    return operation.ErrorCode();
}

} // namespace file_system_test
