#include "launcher_test_support.h"

#include "lumora/winrt/json.h"

namespace {

using namespace launcher_test;
namespace hresult = lumora::winrt::hresult;

struct ReplyCase {
    const char* name;
    std::int32_t status;
    const char* reply;
    std::uint32_t expectedStatus;
    std::uint32_t launchedPid;
    std::uint32_t exitCode;
    bool messageKept;
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class LaunchReply : public LauncherTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(LaunchReply, FillsTheResultFromStatusAndReply) {
    const auto& c = GetParam();
    fake->answer(c.status, c.reply);
    auto result = launcher->CreateProcessAsSystemEx("p", "a", false);
    EXPECT_EQ(result->Status(), c.expectedStatus);
    EXPECT_EQ(result->LaunchedPid(), c.launchedPid);
    EXPECT_EQ(result->ProcessExitCode(), c.exitCode);
    EXPECT_EQ(result->ResultMessage(), c.messageKept ? c.reply : "");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LaunchReply,
    testing::Values(ReplyCase{"Success", 0, R"({"result":{"launchedPid":1234.9,"processExitCode":0},"extra":1})", 0,
                              1234, 0, true},
                    ReplyCase{"NegativeExitCodeStaysNonZero", 0, R"({"result":{"launchedPid":7,"processExitCode":-1}})",
                              0, 7, 0xFFFFFFFF, true},
                    ReplyCase{"HugeNumbersClamp", 0, R"({"result":{"launchedPid":1e20,"processExitCode":4294967296}})",
                              0, 0xFFFFFFFF, 0xFFFFFFFF, true},
                    ReplyCase{"ServiceStatusKeptReplyNotRead", 5, R"({"result":{"launchedPid":9,"processExitCode":0}})",
                              5, 0, 0, false},
                    ReplyCase{"NegativeStatusKeptUnsigned", -1, "", 0xFFFFFFFF, 0, 0, false},
                    ReplyCase{"ReplyNotJsonKeptAsMessage", 0, "launched", 0, 0, 0, true},
                    ReplyCase{"ReplyJsonArrayIsNotAnObject", 0, "[1]", 0, 0, 0, true}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

struct BrokenReplyCase {
    const char* name;
    const char* reply;
    std::int32_t code;
};

void PrintTo(const BrokenReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenLaunchReply : public LauncherTest, public testing::WithParamInterface<BrokenReplyCase> {};

TEST_P(BrokenLaunchReply, ThrowsTheJsonError) {
    fake->answer(0, GetParam().reply);
    EXPECT_EQ(errorCodeOf([&] { launcher->CreateProcessAsSystemEx("p", "a", false); }), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BrokenLaunchReply,
    testing::Values(BrokenReplyCase{"NoResult", "{}", hresult::jsonValueNotFound},
                    BrokenReplyCase{"NoExitCode", R"({"result":{"launchedPid":1}})", hresult::jsonValueNotFound},
                    BrokenReplyCase{"PidAsText", R"({"result":{"launchedPid":"1","processExitCode":0}})",
                                    hresult::illegalMethodCall},
                    BrokenReplyCase{"ResultNotAnObject", R"({"result":true})", hresult::illegalMethodCall}),
    [](const testing::TestParamInfo<BrokenReplyCase>& info) { return info.param.name; });

// A reply nested as deep as a reply may be is read; one level deeper is no JSON
// reply at all, so the outputs keep their defaults, as for any reply that does not
// parse. A very deep reply is refused the same way, before anything walks it.
TEST_F(LauncherTest, RepliesNestedDeeperThanTheLimitAreNotRead) {
    const auto reply = [](std::size_t levels) {
        // {"result":{...,"pad":[[...]]}}: the outer object, the result and levels - 2 arrays.
        return R"({"result":{"launchedPid":42,"processExitCode":3,"pad":)" + std::string(levels - 2, '[') +
               std::string(levels - 2, ']') + "}}";
    };
    fake->answer(0, reply(lumora::winrt::json::kMaxNesting));
    auto result = launcher->CreateProcessAsSystemEx("p", "a", false);
    EXPECT_EQ(result->LaunchedPid(), 42u);
    EXPECT_EQ(result->ProcessExitCode(), 3u);

    for (const std::size_t levels : {lumora::winrt::json::kMaxNesting + 1, std::size_t{300000}}) {
        fake->answer(0, reply(levels));
        result = launcher->CreateProcessAsSystemEx("p", "a", false);
        EXPECT_EQ(result->Status(), 0u) << levels;
        EXPECT_EQ(result->LaunchedPid(), 0u) << levels;
        EXPECT_EQ(result->ProcessExitCode(), 0u) << levels;
        EXPECT_EQ(result->ResultMessage(), reply(levels)) << levels;
    }
}

TEST_F(LauncherTest, FailedCallReachesTheCallerWithItsCode) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "pipe closed"));
    try {
        launcher->RegSvr32("x.dll", true, false, false, false);
        FAIL() << "no error";
    } catch (const lumora::winrt::Error& error) {
        EXPECT_EQ(error.code(), hresult::rpcCallFailed);
        EXPECT_EQ(error.message(), "pipe closed");
    }
}

} // namespace
