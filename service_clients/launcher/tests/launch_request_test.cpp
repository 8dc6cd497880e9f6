#include "launcher_test_support.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace launcher_test;
using sdk::AppServiceInfoEx;
using sdk::DictionaryEx;

std::shared_ptr<AppServiceInfoEx> app(const char* package, const char* service) {
    return std::make_shared<AppServiceInfoEx>(package, service);
}

std::shared_ptr<DictionaryEx> headers(std::vector<std::pair<const char*, const char*>> items) {
    auto list = std::make_shared<DictionaryEx>();
    for (auto [key, value] : items)
        list->Add(key, value);
    return list;
}

struct RequestCase {
    const char* name;
    std::function<void(Statics&)> call;
    std::int32_t code;
    const char* request;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class LaunchRequest : public LauncherTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(LaunchRequest, SendsTheCommandCodeAndExactText) {
    GetParam().call(*launcher);
    auto calls = fake->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, lumora::rpc::CallKind::ExecuteCommand);
    EXPECT_EQ(calls[0].service, "LauncherService");
    EXPECT_EQ(calls[0].code, GetParam().code);
    EXPECT_EQ(calls[0].request, GetParam().request);
    EXPECT_TRUE(calls[0].hasProgress);
}

const RequestCase kProcessCases[] = {
    // A literal arguments text must not bind to a Boolean of a shorter overload.
    {"AsSystemWithArguments",
     [](Statics& s) { s.CreateProcessAsSystemEx(R"(C:\Windows\regedit.exe)", "/s a.reg", false); }, 4,
     R"({"path":"C:\\Windows\\regedit.exe","elevated":true,"redirectToLocalCache":false,"arguments":"/s a.reg"})"},
    {"AsSystemAlternate", [](Statics& s) { s.CreateProcessAsSystemEx("p", true); }, 7,
     R"({"path":"p","elevated":true,"redirectToLocalCache":false})"},
    {"AsSystemRedirect", [](Statics& s) { s.CreateProcessAsSystemEx("p", false, true); }, 4,
     R"({"path":"p","elevated":true,"redirectToLocalCache":true})"},
    {"AsSystemEverything", [](Statics& s) { s.CreateProcessAsSystemEx("p", "a", true, "w", true, app("pkg", "svc")); },
     7,
     R"({"path":"p","elevated":true,"redirectToLocalCache":true,"arguments":"a","workingDirectory":"w",)"
     R"("appServiceInfo":{"packageFamilyName":"pkg","appServiceName":"svc"}})"},
    {"NormalNotElevated", [](Statics& s) { s.CreateProcessEx("p", false, false); }, 2,
     R"({"path":"p","elevated":false,"redirectToLocalCache":false})"},
    {"NormalElevatedAlternateRedirect", [](Statics& s) { s.CreateProcessEx("p", true, true, true); }, 5,
     R"({"path":"p","elevated":true,"redirectToLocalCache":true})"},
    {"EmptyPathIsStillSent", [](Statics& s) { s.CreateProcessEx("", "", true, false); }, 2,
     R"({"path":"","elevated":true,"redirectToLocalCache":false})"},
    {"ArgumentsAndRedirect", [](Statics& s) { s.CreateProcessEx("p", "a b", true, false, true); }, 2,
     R"({"path":"p","elevated":true,"redirectToLocalCache":true,"arguments":"a b"})"},
    {"WorkingDirectory", [](Statics& s) { s.CreateProcessEx("p", "a", false, false, R"(C:\w)"); }, 2,
     R"({"path":"p","elevated":false,"redirectToLocalCache":false,"arguments":"a","workingDirectory":"C:\\w"})"},
    {"EmptyWorkingDirectoryLeftOut", [](Statics& s) { s.CreateProcessEx("p", "", false, false, "", true); }, 2,
     R"({"path":"p","elevated":false,"redirectToLocalCache":true})"},
    {"AppServiceWithPackageAndNoServiceName",
     [](Statics& s) { s.CreateProcessEx("p", "", true, false, "", false, app("pkg", "")); }, 2,
     R"({"path":"p","elevated":true,"redirectToLocalCache":false,)"
     R"("appServiceInfo":{"packageFamilyName":"pkg","appServiceName":""}})"},
    {"AppServiceWithoutPackageLeftOut",
     [](Statics& s) { s.CreateProcessEx("p", "", true, false, "", false, app("", "svc")); }, 2,
     R"({"path":"p","elevated":true,"redirectToLocalCache":false})"},
    {"NullAppServiceLeftOut", [](Statics& s) { s.CreateProcessEx("p", "", true, false, "", false, nullptr); }, 2,
     R"({"path":"p","elevated":true,"redirectToLocalCache":false})"},
    {"UnelevatedAlternate", [](Statics& s) { s.CreateProcessUnelevatedEx("p", "a", true, "w"); }, 6,
     R"({"path":"p","elevated":false,"redirectToLocalCache":false,"arguments":"a","workingDirectory":"w"})"},
    {"UnelevatedRedirect", [](Statics& s) { s.CreateProcessUnelevatedEx("p", "", false, "", true); }, 3,
     R"({"path":"p","elevated":false,"redirectToLocalCache":true})"},
    {"UnelevatedAppService", [](Statics& s) { s.CreateProcessUnelevatedEx("p", "", false, "", false, app("k", "v")); },
     3,
     R"({"path":"p","elevated":false,"redirectToLocalCache":false,)"
     R"("appServiceInfo":{"packageFamilyName":"k","appServiceName":"v"}})"},
    {"Utf8PathUnchanged",
     [](Statics& s) {
         s.CreateProcessAsSystemEx("C:\\Programme\\Gr\xC3\xBC\xC3\x9F"
                                   "e.exe",
                                   false);
     },
     4,
     "{\"path\":\"C:\\\\Programme\\\\Gr\xC3\xBC\xC3\x9F"
     "e.exe\",\"elevated\":true,\"redirectToLocalCache\":false}"},
};

INSTANTIATE_TEST_SUITE_P(Process, LaunchRequest, testing::ValuesIn(kProcessCases),
                         [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

const RequestCase kUriCases[] = {
    {"NotElevatedAlternate", [](Statics& s) { s.LaunchUriEx("ms-settings:x", headers({}), false, "", true); }, 26,
     R"({"uri":"ms-settings:x","elevated":false})"},
    {"NotElevated", [](Statics& s) { s.LaunchUriEx("u", headers({}), false, "", false); }, 23,
     R"({"uri":"u","elevated":false})"},
    {"ElevatedAlternateWithHeaders",
     [](Statics& s) {
         s.LaunchUriEx("u", headers({{"k", "1"}, {"j", "2"}, {"k", "3"}}), true, "arg", true);
     },
     25, R"({"uri":"u","elevated":true,"headers":{"k":"3","j":"2"},"arguments":"arg"})"},
    {"ElevatedNullHeadersAppService", [](Statics& s) { s.LaunchUriEx("u", nullptr, true, "", false, app("p", "s")); },
     22, R"({"uri":"u","elevated":true,"appServiceInfo":{"packageFamilyName":"p","appServiceName":"s"}})"},
    {"AsSystem",
     [](Statics& s) {
         s.LaunchUriAsSystemEx("u", headers({{"h", "v"}}), "", false, nullptr);
     },
     24, R"({"uri":"u","elevated":true,"headers":{"h":"v"}})"},
    {"AsSystemAlternate", [](Statics& s) { s.LaunchUriAsSystemEx("u", headers({}), "a", true, app("", "s")); }, 27,
     R"({"uri":"u","elevated":true,"arguments":"a"})"},
};

INSTANTIATE_TEST_SUITE_P(Uri, LaunchRequest, testing::ValuesIn(kUriCases),
                         [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST_F(LauncherTest, UriLaunchHandsTheCallersProgressCallbackOn) {
    fake->answer(0, R"({"result":{"launchedPid":1,"processExitCode":0}})", {"started", "done"});
    std::vector<std::string> seen;
    launcher->LaunchUriEx(
        "u", headers({}), false, "", false, [&](const std::string& text) { seen.push_back(text); }, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "done"}));

    fake->answer(1, "", {"ignored"});
    launcher->LaunchUriAsSystemEx("u", nullptr, "", false, nullptr, nullptr);
    EXPECT_FALSE(fake->lastCall().hasProgress); // an empty callback is passed as it is
}

// The RegSvr32 request, its members in order.
nlohmann::ordered_json regSvr32Request(Statics& launcher, bool silent, bool unregister, bool install, bool noRegister,
                                       lumora::rpc::testing::FakeEndpoint& fake) {
    launcher.RegSvr32(R"(C:\Program Files\TQ\vcam.dll)", silent, unregister, install, noRegister);
    EXPECT_EQ(fake.lastCall().code, 28);
    return nlohmann::ordered_json::parse(fake.lastCall().request);
}

TEST_F(LauncherTest, RegSvr32RunsTheSystemToolElevatedOnTheQuotedPath) {
    auto request = regSvr32Request(*launcher, false, false, false, false, *fake);
    std::vector<std::string> members;
    for (auto& [key, value] : request.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"path", "elevated", "redirectToLocalCache", "arguments"}));
    std::string path = request["path"];
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/RegSvr32.exe")) << path;
    EXPECT_EQ(request["elevated"], true);
    EXPECT_EQ(request["redirectToLocalCache"], false);
    EXPECT_EQ(request["arguments"], R"("C:\Program Files\TQ\vcam.dll")");
}

TEST_F(LauncherTest, RegSvr32SwitchesFollowABlankInFixedOrder) {
    EXPECT_EQ(regSvr32Request(*launcher, true, false, true, false, *fake)["arguments"],
              R"("C:\Program Files\TQ\vcam.dll"  /s /i)");
    EXPECT_EQ(regSvr32Request(*launcher, true, true, true, true, *fake)["arguments"],
              R"("C:\Program Files\TQ\vcam.dll"  /s /u /i /n)");
    EXPECT_EQ(regSvr32Request(*launcher, false, true, false, false, *fake)["arguments"],
              R"("C:\Program Files\TQ\vcam.dll"  /u)");
}

struct UnsafeCase {
    const char* name;
    std::function<sdk::CreateProcessResult(Statics&)> call;
};

void PrintTo(const UnsafeCase& c, std::ostream* out) {
    *out << c.name;
}

class UnsafePath : public LauncherTest, public testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafePath, IsRefusedLocallyBeforeAnythingIsSent) {
    auto result = GetParam().call(*launcher);
    EXPECT_EQ(result->Status(), sdk::statusLocalFailure);
    EXPECT_EQ(result->LaunchedPid(), 0u);
    EXPECT_TRUE(result->ResultMessage().empty());
    EXPECT_TRUE(fake->calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnsafePath,
    testing::Values(
        UnsafeCase{"RegSvr32QuoteBreakingOut",
                   [](Statics& s) { return s.RegSvr32(R"(C:\x.dll" /i:"evil)", true, false, false, false); }},
        UnsafeCase{"RegSvr32LineBreak",
                   [](Statics& s) { return s.RegSvr32("C:\\x.dll\n", false, false, false, false); }},
        UnsafeCase{"RegSvr32NulByte",
                   [](Statics& s) { return s.RegSvr32(std::string("a.dll\0b", 7), false, false, false, false); }},
        UnsafeCase{"AsSystemPathQuote", [](Statics& s) { return s.CreateProcessAsSystemEx("C:\\a\" b", "x", false); }},
        UnsafeCase{"ElevatedPathTab", [](Statics& s) { return s.CreateProcessEx("C:\\a\tb", true, false); }},
        UnsafeCase{"PathDelete", [](Statics& s) { return s.CreateProcessEx("C:\\a\x7F", true, false); }},
        UnsafeCase{"PathC1Control", [](Statics& s) { return s.CreateProcessEx("C:\\a\xC2\x85", true, false); }},
        UnsafeCase{"WorkingDirectoryQuote",
                   [](Statics& s) { return s.CreateProcessUnelevatedEx("p", "", false, "C:\\\"w"); }}),
    [](const testing::TestParamInfo<UnsafeCase>& info) { return info.param.name; });

TEST_F(LauncherTest, QuotesInArgumentsAreTheCallersAndPassUnchanged) {
    launcher->CreateProcessAsSystemEx("p", R"(/s "a b.reg")", false);
    EXPECT_EQ(fake->lastCall().request,
              R"({"path":"p","elevated":true,"redirectToLocalCache":false,"arguments":"/s \"a b.reg\""})");
}

} // namespace
