#include "system_properties_test_support.h"

#include "service_envelope/testing/requests.h"

#include <functional>
#include <string>

namespace {

using namespace system_properties_test;
using lumora::winrt::AsyncStatus;

// One operation in both its forms; the fake's default answer fails them, which
// does not matter here.
struct RequestCase {
    const char* name;
    std::function<void(Statics&)> sync;
    std::function<AsyncStatus(Statics&)> async;
    std::int32_t code;
    const char* request;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

template <typename F> std::function<AsyncStatus(Statics&)> statusOf(F call) {
    return [call](Statics& s) { return call(s).Status(); };
}

class SystemPropertiesRequest : public SystemPropertiesTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(SystemPropertiesRequest, BothFormsSendTheCodeAndExactTextOnTheSynchronousRoad) {
    failureOfCall([&] { GetParam().sync(*properties); });
    EXPECT_NE(GetParam().async(*properties), AsyncStatus::Started); // finished when returned
    auto calls = fake->calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.kind, lumora::rpc::CallKind::ExecuteCommandWithEndpoint);
        EXPECT_EQ(call.service, "SystemPropertiesService");
        EXPECT_EQ(call.code, GetParam().code);
        EXPECT_EQ(call.request, GetParam().request);
        EXPECT_FALSE(call.hasProgress);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statics, SystemPropertiesRequest,
    testing::Values(
        RequestCase{"GetWindowsLockdownMode", [](Statics& s) { s.GetWindowsLockdownMode(); },
                    statusOf([](Statics& s) { return s.GetWindowsLockdownModeAsync(); }), 0, "{}"},
        RequestCase{"GetRegistrationState", [](Statics& s) { s.GetRegistrationState(); },
                    statusOf([](Statics& s) { return s.GetRegistrationStateAsync(); }), 2, "{}"},
        RequestCase{"SetKey", [](Statics& s) { s.SetKey("key \"1\""); },
                    statusOf([](Statics& s) { return s.SetKeyAsync("key \"1\""); }), 3, R"({"keyName":"key \"1\""})"},
        RequestCase{"HasBeenInSMode", [](Statics& s) { s.HasBeenInSMode(); },
                    statusOf([](Statics& s) { return s.HasBeenInSModeAsync(); }), 4, "{}"},
        RequestCase{"ShouldSkipKey", [](Statics& s) { s.ShouldSkipKey(""); },
                    statusOf([](Statics& s) { return s.ShouldSkipKeyAsync(""); }), 5, R"({"keyName":""})"},
        RequestCase{"IsPackageInstalled", [](Statics& s) { s.IsPackageInstalled("QX7B2E40.myTQ_k4r9tmw2spz3c"); },
                    statusOf([](Statics& s) { return s.IsPackageInstalledAsync("QX7B2E40.myTQ_k4r9tmw2spz3c"); }), 6,
                    R"({"packageFamilyName":"QX7B2E40.myTQ_k4r9tmw2spz3c"})"},
        RequestCase{"RegisterAppPackageCatalogEvent",
                    [](Statics& s) {
                        s.RegisterAppPackageCatalogEvent(sdk::PackageCatalogEventNative{5},
                                                         sdk::PackageCatalogEventActionNative{1}, "pfn",
                                                         R"(C:\Program Files\TQ\u.exe)", "/s");
                    },
                    statusOf([](Statics& s) {
                        return s.RegisterAppPackageCatalogEventAsync(sdk::PackageCatalogEventNative{5},
                                                                     sdk::PackageCatalogEventActionNative{1}, "pfn",
                                                                     R"(C:\Program Files\TQ\u.exe)", "/s");
                    }),
                    7,
                    R"({"catalogEvent":5,"catalogAction":1,"packageFamilyName":"pfn",)"
                    R"("catalogActionParams":{"path":"C:\\Program Files\\TQ\\u.exe","arguments":"/s"}})"},
        RequestCase{"IsCopied", [](Statics& s) { s.IsCopied(); },
                    statusOf([](Statics& s) { return s.IsCopiedAsync(); }), 8, "{}"},
        RequestCase{"GetMyTqStartingPoint", [](Statics& s) { s.GetMyTqStartingPoint(); },
                    statusOf([](Statics& s) { return s.GetMyTqStartingPointAsync(); }), 10, "{}"},
        RequestCase{"GetLaunched", [](Statics& s) { s.GetLaunched(); },
                    statusOf([](Statics& s) { return s.GetLaunchedAsync(); }), 11, "{}"},
        RequestCase{"SetLaunched", [](Statics& s) { s.SetLaunched(true); },
                    statusOf([](Statics& s) { return s.SetLaunchedAsync(true); }), 13, R"({"launched":true})"},
        RequestCase{"LaunchWithParameter", [](Statics& s) { s.LaunchWithParameter("--tray"); },
                    statusOf([](Statics& s) { return s.LaunchWithParameterAsync("--tray"); }), 17,
                    R"({"parameter":"--tray"})"},
        RequestCase{"Launch", [](Statics& s) { s.Launch(); }, statusOf([](Statics& s) { return s.LaunchAsync(); }), 17,
                    "{}"},
        RequestCase{"GetSubscriptions", [](Statics& s) { s.GetSubscriptions(); },
                    statusOf([](Statics& s) { return s.GetSubscriptionsAsync(); }), 20, "{}"},
        RequestCase{"GetSleepState", [](Statics& s) { s.GetSleepState(); },
                    statusOf([](Statics& s) { return s.GetSleepStateAsync(); }), 21, "{}"},
        RequestCase{"GetVersion", [](Statics& s) { s.GetVersion(); },
                    statusOf([](Statics& s) { return s.GetVersionAsync(); }), 22, "{}"}),
    service_test::CaseName());

} // namespace
