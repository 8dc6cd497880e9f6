// A recording endpoint in place of the system-properties service, and the
// component's statics as callers reach them.
#pragma once

#include "lumora/rpc/testing/fake_endpoint.h"
#include "service_envelope/testing/outcome.h"
#include "system_properties_native_sdk/system_properties_helper_native.h"

#include <gtest/gtest.h>

#include <memory>

namespace system_properties_test {

namespace sdk = Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK;
using Statics = sdk::ISystemPropertiesHelperNativeStatics;
using service_test::failureOf;
using service_test::failureOfCall;

class SystemPropertiesTest : public testing::Test {
protected:
    lumora::rpc::testing::InstalledFake fake{"TQSysInfoRpcEndpoint"};
    std::shared_ptr<Statics> properties = sdk::SystemPropertiesHelperNative::statics();
};

} // namespace system_properties_test
