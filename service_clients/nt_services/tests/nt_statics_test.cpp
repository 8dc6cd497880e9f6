#include "lumora/rpc/testing/fake_endpoint.h"
#include "lumora/winrt/activation.h"
#include "service_envelope/testing/outcome.h"
#include "service_envelope/testing/requests.h"
#include "windows_nt_native_sdk/windows_nt_helper_native.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <string>

namespace {

namespace sdk = Tq::Velmora::Client::SDKs::WindowsNTNativeSDK;
using Statics = sdk::IWindowsNTHelperNativeStatics;
using lumora::winrt::AsyncStatus;
using service_test::failureOf;
namespace hresult = lumora::winrt::hresult;

class NtServiceTest : public testing::Test {
protected:
    lumora::rpc::testing::InstalledFake fake{"TQSysInfoRpcEndpoint"};
    std::shared_ptr<Statics> nt = sdk::WindowsNTHelperNative::statics();
};

using RequestCase = service_test::RequestCase<Statics>;

class NtRequest : public NtServiceTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(NtRequest, SendsTheCommandCodeAndExactTextOnTheStaticRoad) {
    GetParam().call(*nt);
    service_test::expectOnlyCall(*fake, lumora::rpc::CallKind::ExecuteCommandWithEndpointAsync, "WindowsNTService",
                                 GetParam().code, GetParam().request, true);
}

INSTANTIATE_TEST_SUITE_P(
    Statics, NtRequest,
    testing::Values(RequestCase{"StartService", [](Statics& s) { s.StartService("FrameServer"); }, 2,
                                R"({"serviceName":"FrameServer"})"},
                    RequestCase{"StopService", [](Statics& s) { s.StopService("Frame \"Server\""); }, 4,
                                R"({"serviceName":"Frame \"Server\""})"},
                    RequestCase{"QueryServiceStatus", [](Statics& s) { s.QueryServiceStatus(""); }, 8,
                                R"({"serviceName":""})"},
                    RequestCase{"QueryServiceStartupType", [](Statics& s) { s.QueryServiceStartupType("s"); }, 16,
                                R"({"serviceName":"s"})"},
                    RequestCase{"SetServiceStartupType", [](Statics& s) { s.SetServiceStartupType("s", 4294967295u); },
                                32, R"({"serviceName":"s","serviceStartupType":4294967295})"}),
    service_test::CaseName());

struct ReplyCase {
    const char* name;
    std::int32_t status;
    const char* reply;
    bool boolean;         // what the Boolean commands give
    std::uint32_t number; // what the number commands give
    std::int32_t booleanFailure;
    std::int32_t numberFailure;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class NtReply : public NtServiceTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(NtReply, EveryCommandReadsItLikeItsKind) {
    const auto& c = GetParam();
    using BooleanCall = std::function<lumora::winrt::AsyncOperation<bool>(Statics&)>;
    using NumberCall = std::function<lumora::winrt::AsyncOperation<std::uint32_t>(Statics&)>;
    for (const BooleanCall& call : {BooleanCall([](Statics& s) { return s.StartService("s"); }),
                                    BooleanCall([](Statics& s) { return s.StopService("s"); }),
                                    BooleanCall([](Statics& s) { return s.SetServiceStartupType("s", 3); })}) {
        fake->answer(c.status, c.reply);
        auto operation = call(*nt);
        ASSERT_EQ(failureOf(operation).code, c.booleanFailure);
        if (c.booleanFailure == 0) {
            EXPECT_EQ(operation.get(), c.boolean);
        }
    }
    for (const NumberCall& call : {NumberCall([](Statics& s) { return s.QueryServiceStatus("s"); }),
                                   NumberCall([](Statics& s) { return s.QueryServiceStartupType("s"); })}) {
        fake->answer(c.status, c.reply);
        auto operation = call(*nt);
        ASSERT_EQ(failureOf(operation).code, c.numberFailure);
        if (c.numberFailure == 0) {
            EXPECT_EQ(operation.get(), c.number);
        }
    }
}

constexpr std::int32_t kWrongKind = hresult::illegalMethodCall;

INSTANTIATE_TEST_SUITE_P(
    Replies, NtReply,
    testing::Values(ReplyCase{"True", 0, R"({"result":true})", true, 0, 0, kWrongKind},
                    ReplyCase{"Number", 0, R"({"result":4.9})", false, 4, kWrongKind, 0},
                    ReplyCase{"MinusOneWraps", 0, R"({"result":-1})", false, 4294967295u, kWrongKind, 0},
                    ReplyCase{"ServiceCodeGivesTheStart", 0x20000001, R"({"result":true})", false, 0, 0, 0},
                    ReplyCase{"OtherCodeGivesTheStart", 5, R"({"result":7})", false, 0, 0, 0},
                    ReplyCase{"NotJsonGivesTheStart", 0, "stopped", false, 0, 0, 0},
                    ReplyCase{"StringFails", 0, R"({"result":"true"})", false, 0, kWrongKind, kWrongKind},
                    ReplyCase{"MissingFails", 0, R"({"status":1})", false, 0, hresult::jsonValueNotFound,
                              hresult::jsonValueNotFound}),
    service_test::CaseName());

TEST_F(NtServiceTest, ReturnsBeforeTheServiceAnswersAndHonoursCancel) {
    fake->holdNext(0, R"({"result":true})");
    auto stop = nt->StopService("FrameServer");
    EXPECT_EQ(stop.Status(), AsyncStatus::Started);
    fake->releaseHeld();
    EXPECT_TRUE(stop.get());

    fake->holdNext(0, R"({"result":true})");
    auto cancelled = nt->StartService("FrameServer");
    cancelled.Cancel();
    fake->releaseHeld();
    EXPECT_EQ(failureOf(cancelled).code, hresult::canceled);
}

TEST_F(NtServiceTest, FailedCallEndsTheOperationWithItsError) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "pipe"));
    EXPECT_EQ(failureOf(nt->StopService("FrameServer")).code, hresult::rpcCallFailed);
}

// No service on this system: every operation is finished at once with its starting result.
TEST(NtServiceWithoutService, EveryOperationFinishesAtOnceWithFalseOrZero) {
    auto nt = sdk::WindowsNTHelperNative::statics();
    auto stop = nt->StopService("FrameServer");
    ASSERT_EQ(stop.Status(), AsyncStatus::Completed);
    EXPECT_FALSE(stop.get());
    EXPECT_FALSE(nt->StartService("FrameServer").get());
    EXPECT_FALSE(nt->SetServiceStartupType("FrameServer", 4).get());
    EXPECT_EQ(nt->QueryServiceStatus("FrameServer").get(), 0u);
    EXPECT_EQ(nt->QueryServiceStartupType("FrameServer").get(), 0u);
}

TEST(NtServiceActivation, EntryServesTheExactClassNameOnly) {
    void* library = dlopen(COMPONENT_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto entry = reinterpret_cast<lumora::winrt::GetActivationFactoryEntry>(
        dlsym(library, lumora::winrt::activationFactoryEntryName));
    auto canUnload =
        reinterpret_cast<lumora::winrt::CanUnloadNowEntry>(dlsym(library, lumora::winrt::canUnloadNowEntryName));
    dlclose(library);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(canUnload, nullptr);
    std::shared_ptr<lumora::winrt::ActivationFactory> factory;
    EXPECT_EQ(entry(sdk::WindowsNTHelperNative::className, &factory), hresult::ok);
    EXPECT_NE(std::dynamic_pointer_cast<Statics>(factory), nullptr);
    EXPECT_EQ(factory->ActivateInstance()->runtimeClassName(), sdk::WindowsNTHelperNative::className);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.WindowsNTNativeSDK.windowsNTHelperNative", &factory),
              hresult::classNotAvailable);
    EXPECT_EQ(canUnload(), hresult::ok);
}

} // namespace
