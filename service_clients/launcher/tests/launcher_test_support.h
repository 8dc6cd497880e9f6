// A recording endpoint in place of the launcher service, and the launcher's
// statics as callers reach them.
#pragma once

#include "launcher_native_sdk/launcher_helper_native.h"
#include "lumora/rpc/testing/fake_endpoint.h"
#include "lumora/winrt/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace launcher_test {

namespace sdk = Tq::Velmora::Client::SDKs::LauncherNativeSDK;
using Statics = sdk::ILauncherHelperNativeStatics;

inline constexpr const char* kEndpoint = "TQAppHelperRpcEndpoint";

inline std::shared_ptr<Statics> statics() {
    return sdk::LauncherHelperNative::statics();
}

class LauncherTest : public testing::Test {
protected:
    lumora::rpc::testing::InstalledFake fake{kEndpoint};
    std::shared_ptr<Statics> launcher = statics();
};

// The code of the Error `body` throws, 0 when it throws none.
inline std::int32_t errorCodeOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const lumora::winrt::Error& error) {
        return error.code();
    }
    return 0;
}

// The launcher's client is made and connected once per process; make it here,
// against a service that accepts, so every test starts from a connected client.
class ConnectedClient : public testing::Environment {
public:
    void SetUp() override {
        lumora::rpc::testing::InstalledFake accepting{kEndpoint};
        statics()->GetVersion();
        ASSERT_EQ(accepting->connectCount(), 1u);
    }
};

} // namespace launcher_test
