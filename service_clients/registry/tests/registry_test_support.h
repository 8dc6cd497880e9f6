// A recording endpoint in place of the registry service, and the component's
// statics as callers reach them.
#pragma once

#include "lumora/rpc/testing/fake_endpoint.h"
#include "service_envelope/testing/outcome.h"
#include "windows_registry_native_sdk/windows_registry_helper_native.h"

#include <gtest/gtest.h>

#include <memory>

namespace registry_test {

namespace sdk = Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK;
using Statics = sdk::IWindowsRegistryHelperNativeStatics;
using service_test::failureOf;
using service_test::failureOfCall;

inline constexpr const char* kEndpoint = "TQSysInfoRpcEndpoint";

class RegistryTest : public testing::Test {
protected:
    lumora::rpc::testing::InstalledFake fake{kEndpoint};
    std::shared_ptr<Statics> registry = sdk::WindowsRegistryHelperNative::statics();
};

} // namespace registry_test
