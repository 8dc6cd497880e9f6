#include "system_properties_test_support.h"

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/activation.h"

#include <dlfcn.h>

#include <functional>
#include <string>

namespace {

using namespace system_properties_test;
using lumora::winrt::AsyncStatus;
namespace hresult = lumora::winrt::hresult;

struct EnumCase {
    const char* number;
    std::int32_t lockdown;
    std::int32_t registration;
    std::int32_t startingPoint;
};

void PrintTo(const EnumCase& c, std::ostream* out) {
    *out << c.number;
}

class EnumerationReply : public SystemPropertiesTest, public testing::WithParamInterface<EnumCase> {};

TEST_P(EnumerationReply, ExactValuesStayAndOthersTakeTheFallback) {
    const auto& c = GetParam();
    const std::string number = c.number;
    fake->answer(0, R"({"result":{"sMode":)" + number + "}}");
    EXPECT_EQ(static_cast<std::int32_t>(properties->GetWindowsLockdownMode()), c.lockdown);
    fake->answer(0, R"({"result":{"registrationState":)" + number + "}}");
    EXPECT_EQ(static_cast<std::int32_t>(properties->GetRegistrationState()), c.registration);
    fake->answer(0, R"({"result":{"startingPoint":)" + number + "}}");
    EXPECT_EQ(static_cast<std::int32_t>(properties->GetMyTqStartingPoint()), c.startingPoint);
}

INSTANTIATE_TEST_SUITE_P(Numbers, EnumerationReply,
                         testing::Values(EnumCase{"0", 0, 0, 0}, EnumCase{"1", 1, 1, 1}, EnumCase{"2", 2, 2, 2},
                                         EnumCase{"3", 3, 3, 3}, EnumCase{"3.0", 3, 3, 3}, EnumCase{"4", 2, 99, 0},
                                         EnumCase{"7", 2, 99, 0}, EnumCase{"2.5", 2, 99, 0}, EnumCase{"-1", 2, 99, 0}));

TEST_F(SystemPropertiesTest, BooleansAndTextAreTheNamedMembersOfResult) {
    struct FlagCase {
        const char* member;
        std::function<bool(Statics&)> call;
    };
    const FlagCase flags[] = {
        {"copied", [](Statics& s) { return s.IsCopied(); }},
        {"hasBeenInSMode", [](Statics& s) { return s.HasBeenInSMode(); }},
        {"setOperationOkay", [](Statics& s) { return s.SetKey("k"); }},
        {"skip", [](Statics& s) { return s.ShouldSkipKey("k"); }},
        {"installed", [](Statics& s) { return s.IsPackageInstalled("p"); }},
        {"launched", [](Statics& s) { return s.GetLaunched(); }},
        {"launched", [](Statics& s) { return s.Launch(); }},
        {"launched", [](Statics& s) { return s.LaunchWithParameter("x"); }},
    };
    for (const auto& flag : flags) {
        fake->answer(0, std::string(R"({"result":{")") + flag.member + R"(":true}})");
        EXPECT_TRUE(flag.call(*properties)) << flag.member;
        fake->answer(0, std::string(R"({"result":{"other":true,")") + flag.member + R"(":false}})");
        EXPECT_FALSE(flag.call(*properties)) << flag.member;
        // A member of the reply itself, rather than of "result", is not read.
        fake->answer(0, std::string(R"({")") + flag.member + R"(":true,"result":{}})");
        EXPECT_EQ(failureOfCall([&] { flag.call(*properties); }).code, hresult::jsonValueNotFound) << flag.member;
    }
    fake->answer(0, R"({"result":{"getVersion":"2.4.1.7"}})");
    EXPECT_EQ(properties->GetVersion(), "2.4.1.7");
}

TEST_F(SystemPropertiesTest, NumbersAreTruncatedAndSleepStateKeepsItsBits) {
    fake->answer(0, R"({"result":1.9})");
    EXPECT_EQ(properties->SetLaunched(false), 1);
    fake->answer(0, R"({"result":-1.9})");
    EXPECT_EQ(properties->SetLaunched(false), -1);
    fake->answer(0, R"({"result":{"launched":1}})");
    EXPECT_EQ(failureOfCall([&] { properties->SetLaunched(true); }).code, hresult::illegalMethodCall);
    fake->answer(0, R"({"result":{"sleepState":-1}})");
    EXPECT_EQ(properties->GetSleepState(), 0xFFFFFFFFu);
    fake->answer(0, R"({"result":{"sleepState":3.7}})");
    EXPECT_EQ(properties->GetSleepState(), 3u);
}

TEST_F(SystemPropertiesTest, MalformedRepliesFailAsTheirKindSays) {
    struct MalformedCase {
        const char* reply;
        std::int32_t code;
        const char* message; // only for the component's own error
    };
    const MalformedCase cases[] = {
        {"not json", hresult::fail, "FailedToParseJsonError"},
        {"", hresult::fail, "FailedToParseJsonError"},
        {"[true]", hresult::fail, "FailedToParseJsonError"},
        {"{}", hresult::jsonValueNotFound, nullptr},
        {R"({"result":true})", hresult::illegalMethodCall, nullptr},
        {R"({"result":{"copied":"true"}})", hresult::illegalMethodCall, nullptr},
    };
    for (const auto& c : cases) {
        fake->answer(0, c.reply);
        auto failure = failureOfCall([&] { properties->IsCopied(); });
        EXPECT_EQ(failure.code, c.code) << c.reply;
        if (c.message) {
            EXPECT_EQ(failure.message, c.message);
        }
    }
}

struct CodeCase {
    std::int32_t status;
    const char* message;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.message;
}

class ServiceErrorNames : public SystemPropertiesTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(ServiceErrorNames, BothFormsFailWithTheCodeName) {
    fake->answer(GetParam().status, R"({"result":{"installed":true}})");
    auto failure = failureOfCall([&] { properties->IsPackageInstalled("p"); });
    EXPECT_EQ(failure.code, hresult::fail);
    EXPECT_EQ(failure.message, GetParam().message);

    fake->answer(GetParam().status, "");
    auto operation = properties->RegisterAppPackageCatalogEventAsync(
        sdk::PackageCatalogEventNative{2}, sdk::PackageCatalogEventActionNative{1}, "p", "reg.exe", "delete x");
    EXPECT_EQ(operation.Status(), AsyncStatus::Error);
    failure = failureOf(operation);
    EXPECT_EQ(failure.code, hresult::fail);
    EXPECT_EQ(failure.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ServiceErrorNames,
    testing::Values(CodeCase{0x20000001, "FunctionNotFoundError"}, CodeCase{0x20000002, "InternalError"},
                    CodeCase{0x20000003, "FailedToParseJsonError"}, CodeCase{0x20000004, "PackageNotInstalledError"},
                    CodeCase{0x20000005, "ClientImpersonationFailedError"},
                    CodeCase{0x20000006, "AppPackageEventNotSupportedError"},
                    CodeCase{0x20000007, "AppPackageEventCommandNotSupportedError"},
                    CodeCase{0x20000008, "FailedToPersistRequestError"},
                    CodeCase{0x20000009, "DuplicateAppPackageEventError"}, CodeCase{0x2000000A, "536870922"},
                    CodeCase{static_cast<std::int32_t>(0x80004005), "-2147467259"}, CodeCase{1, "1"}));

TEST_F(SystemPropertiesTest, CatalogRegistrationSucceedsWhateverTheReplyText) {
    for (const char* reply : {"", "not json", R"({"result":false})"}) {
        fake->answer(0, reply);
        auto operation = properties->RegisterAppPackageCatalogEventAsync(
            sdk::PackageCatalogEventNative{5}, sdk::PackageCatalogEventActionNative{1}, "p", "u.exe", "/s");
        ASSERT_EQ(operation.Status(), AsyncStatus::Completed) << reply;
        EXPECT_EQ(operation.get(), 0);
    }
}

TEST_F(SystemPropertiesTest, SubscriptionsGiveAnEmptyRecordOnceResultIsThere) {
    fake->answer(0, R"({"result":{"subscriptions":[{"id":"a"}]}})");
    auto record = properties->GetSubscriptions();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->First(), "");
    EXPECT_EQ(record->Second(), "");
    fake->answer(0, R"({"result":{}})");
    EXPECT_NE(properties->GetSubscriptionsAsync().get(), nullptr);
    fake->answer(0, R"({"subscriptions":{}})");
    EXPECT_EQ(failureOfCall([&] { properties->GetSubscriptions(); }).code, hresult::jsonValueNotFound);
}

TEST_F(SystemPropertiesTest, AsynchronousFormIsFinishedWithTheValueWhenReturned) {
    fake->answer(0, R"({"result":{"sMode":1}})");
    auto operation = properties->GetWindowsLockdownModeAsync();
    ASSERT_EQ(operation.Status(), AsyncStatus::Completed);
    EXPECT_EQ(operation.get(), sdk::WindowsLockdownModeNative::Trial);
}

TEST_F(SystemPropertiesTest, FailedCallLeavesWithItsError) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "pipe"));
    EXPECT_EQ(failureOfCall([&] { properties->GetVersion(); }).code, hresult::rpcCallFailed);
}

// No service on this system: every call fails at once with the code that names it.
TEST(SystemPropertiesWithoutService, EveryCallFailsAtOnce) {
    auto properties = sdk::SystemPropertiesHelperNative::statics();
    const std::string cannotConnect = std::to_string(TQRpcClient_Native::statusCannotConnect);
    auto failure = failureOfCall([&] { properties->GetWindowsLockdownMode(); });
    EXPECT_EQ(failure.code, hresult::fail);
    EXPECT_EQ(failure.message, cannotConnect);
    auto operation = properties->RegisterAppPackageCatalogEventAsync(
        sdk::PackageCatalogEventNative{5}, sdk::PackageCatalogEventActionNative{1}, "p", "u.exe", "/s");
    ASSERT_EQ(operation.Status(), AsyncStatus::Error);
    EXPECT_EQ(failureOf(operation).message, cannotConnect);
    EXPECT_EQ(failureOfCall([&] { properties->GetSubscriptions(); }).message, cannotConnect);
}

TEST(SystemPropertiesActivation, ClassesAndEntries) {
    using namespace lumora;
    for (const char* name : {sdk::SystemPropertiesHelperNative::className, sdk::GetSubscriptionsResponseEx::className,
                             sdk::SystemPropertiesServiceNativeErrorsEx::className})
        EXPECT_EQ(winrt::getActivationFactory(name)->ActivateInstance()->runtimeClassName(), name);

    void* library = dlopen(COMPONENT_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto entry = reinterpret_cast<winrt::GetActivationFactoryEntry>(dlsym(library, winrt::activationFactoryEntryName));
    dlclose(library);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<winrt::ActivationFactory> factory;
    EXPECT_EQ(entry(sdk::SystemPropertiesHelperNative::className, &factory), hresult::ok);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.SystemPropertiesNativeSDK.getSubscriptionsResponseEx", &factory),
              hresult::classNotAvailable);
}

TEST(SystemPropertiesErrorNames, EachStaticReturnsItsOwnName) {
    auto names = sdk::SystemPropertiesServiceNativeErrorsEx::statics();
    EXPECT_EQ(names->Success(), "Success");
    EXPECT_EQ(names->FunctionNotFoundError(), "FunctionNotFoundError");
    EXPECT_EQ(names->InternalError(), "InternalError");
    EXPECT_EQ(names->FailedToParseJsonError(), "FailedToParseJsonError");
    EXPECT_EQ(names->PackageNotInstalledError(), "PackageNotInstalledError");
    EXPECT_EQ(names->ClientImpersonationFailedError(), "ClientImpersonationFailedError");
    EXPECT_EQ(names->AppPackageEventNotSupportedError(), "AppPackageEventNotSupportedError");
    EXPECT_EQ(names->AppPackageEventCommandNotSupportedError(), "AppPackageEventCommandNotSupportedError");
    EXPECT_EQ(names->FailedToPersistRequestError(), "FailedToPersistRequestError");
    EXPECT_EQ(names->DuplicateAppPackageEventError(), "DuplicateAppPackageEventError");
}

} // namespace
