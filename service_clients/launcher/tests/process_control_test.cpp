#include "launcher_test_support.h"

#include <vector>

namespace {

using namespace launcher_test;
namespace hresult = lumora::winrt::hresult;

struct ControlRequestCase {
    const char* name;
    std::function<void(Statics&)> call;
    std::int32_t code;
    const char* request;
};

void PrintTo(const ControlRequestCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlRequest : public LauncherTest, public testing::WithParamInterface<ControlRequestCase> {};

TEST_P(ControlRequest, SendsTheCommandCodeAndExactText) {
    GetParam().call(*launcher);
    auto call = fake->lastCall();
    EXPECT_EQ(call.service, "LauncherService");
    EXPECT_EQ(call.code, GetParam().code);
    EXPECT_EQ(call.request, GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ControlRequest,
    testing::Values(
        ControlRequestCase{"IsRunning", [](Statics& s) { s.IsProcessRunningEx(42); }, 8, R"({"processId":42})"},
        ControlRequestCase{"WaitTrue", [](Statics& s) { s.WaitForProcessToExitEx(7, true); }, 9, R"({"processId":7})"},
        ControlRequestCase{"WaitFalse", [](Statics& s) { s.WaitForProcessToExitEx(7, false); }, 9,
                           R"({"processId":7})"},
        ControlRequestCase{"KillLargestId", [](Statics& s) { s.KillProcessEx(4294967295u); }, 10,
                           R"({"processId":4294967295})"},
        ControlRequestCase{"KillAllEmptyName", [](Statics& s) { s.KillAllProcessesWithNameEx(""); }, 11,
                           R"({"processName":""})"},
        ControlRequestCase{"KillAllName", [](Statics& s) { s.KillAllProcessesWithNameEx("LumoraVideo.exe"); }, 11,
                           R"({"processName":"LumoraVideo.exe"})"},
        ControlRequestCase{"Protect", [](Statics& s) { s.ProtectProcessEx(); }, 12, "{}"}),
    [](const testing::TestParamInfo<ControlRequestCase>& info) { return info.param.name; });

TEST_F(LauncherTest, ControlRepliesAreReadFromResult) {
    fake->answer(0, R"({"result":{"isRunning":true}})");
    auto running = launcher->IsProcessRunningEx(1);
    EXPECT_TRUE(running->IsRunning());
    EXPECT_EQ(running->ResultMessage(), R"({"result":{"isRunning":true}})");

    fake->answer(0, R"({"result":{"processExitCode":-1}})");
    EXPECT_EQ(launcher->WaitForProcessToExitEx(1, false)->ProcessExitCode(), -1);
    fake->answer(0, R"({"result":{"processExitCode":3e9}})");
    EXPECT_EQ(launcher->WaitForProcessToExitEx(1, false)->ProcessExitCode(), INT32_MAX);

    fake->answer(0, R"({"result":{"processId":4321.7}})");
    EXPECT_EQ(launcher->KillProcessEx(4321)->ProcessId(), 4321u);
    fake->answer(0, R"({"result":{"processId":99}})");
    EXPECT_EQ(launcher->ProtectProcessEx()->ProcessId(), 99u);
}

TEST_F(LauncherTest, ProcessIdListKeepsOrderAndTruncates) {
    fake->answer(0, R"({"result":{"processIds":[4,8.7,-1]}})");
    auto killed = launcher->KillAllProcessesWithNameEx("x");
    ASSERT_NE(killed->ProcessIds(), nullptr);
    EXPECT_EQ(*killed->ProcessIds(), (std::vector<std::int32_t>{4, 8, -1}));

    fake->answer(0, R"({"result":{"processIds":[]}})");
    auto none = launcher->KillAllProcessesWithNameEx("x");
    ASSERT_NE(none->ProcessIds(), nullptr);
    EXPECT_TRUE(none->ProcessIds()->empty());
}

TEST_F(LauncherTest, NonZeroStatusOrNonJsonReplyLeavesDefaults) {
    fake->answer(0x20000001, R"({"result":{"isRunning":true}})");
    auto running = launcher->IsProcessRunningEx(1);
    EXPECT_EQ(running->Status(), 0x20000001u);
    EXPECT_FALSE(running->IsRunning());
    EXPECT_TRUE(running->ResultMessage().empty());

    fake->answer(3, R"({"result":{"processIds":[1]}})");
    auto killed = launcher->KillAllProcessesWithNameEx("x");
    EXPECT_EQ(killed->Status(), 3u);
    EXPECT_EQ(killed->ProcessIds(), nullptr);

    fake->answer(0, "not json");
    auto waited = launcher->WaitForProcessToExitEx(1, true);
    EXPECT_EQ(waited->Status(), 0u);
    EXPECT_EQ(waited->ResultMessage(), "not json");
    EXPECT_EQ(waited->ProcessExitCode(), 0);
}

TEST_F(LauncherTest, MalformedControlRepliesThrow) {
    fake->answer(0, R"({"result":{"processIds":[1,"2"]}})");
    EXPECT_EQ(errorCodeOf([&] { launcher->KillAllProcessesWithNameEx("x"); }), hresult::illegalMethodCall);
    fake->answer(0, R"({"result":{}})");
    EXPECT_EQ(errorCodeOf([&] { launcher->KillProcessEx(1); }), hresult::jsonValueNotFound);
    fake->answer(0, R"({"other":1})");
    EXPECT_EQ(errorCodeOf([&] { launcher->ProtectProcessEx(); }), hresult::jsonValueNotFound);
    fake->answer(0, R"({"result":{"isRunning":1}})");
    EXPECT_EQ(errorCodeOf([&] { launcher->IsProcessRunningEx(1); }), hresult::illegalMethodCall);
}

TEST_F(LauncherTest, VersionIsReadFromTheClientWithoutACommand) {
    fake->setClientInfo(R"({"Version":"2.1.0.7"})");
    EXPECT_EQ(launcher->GetVersion(), "2.1.0.7");
    fake->setClientInfo("not json");
    EXPECT_EQ(launcher->GetVersion(), "");
    fake->setClientInfo(R"({"Version":3})");
    EXPECT_EQ(errorCodeOf([&] { launcher->GetVersion(); }), hresult::illegalMethodCall);
    fake->setClientInfo("{}");
    EXPECT_EQ(errorCodeOf([&] { launcher->GetVersion(); }), hresult::jsonValueNotFound);
    EXPECT_TRUE(fake->calls().empty());
    EXPECT_EQ(fake->connectCount(), 0u);
}

} // namespace
