#include "launcher_test_support.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace launcher_test;
using lumora::winrt::AsyncStatus;
using sdk::AppServiceInfoEx;
using sdk::DictionaryEx;
namespace hresult = lumora::winrt::hresult;

// Each asynchronous static beside its synchronous twin, called with the same arguments.
struct TwinCase {
    const char* name;
    std::function<AsyncStatus(Statics&)> async;
    std::function<void(Statics&)> sync;
};

void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

template <typename Operation> AsyncStatus statusOf(const Operation& operation) {
    return operation.Status();
}

std::shared_ptr<AppServiceInfoEx> app() {
    return std::make_shared<AppServiceInfoEx>("pkg", "svc");
}
std::shared_ptr<DictionaryEx> headers() {
    auto list = std::make_shared<DictionaryEx>();
    list->Add("k", "v");
    return list;
}
void ignore(const std::string&) {}

// clang-format off
#define TWIN(name, ...)                                                                       \
    TwinCase{#name "(" #__VA_ARGS__ ")",                                                      \
             [](Statics& s) { return statusOf(s.name##Async(__VA_ARGS__)); },                 \
             [](Statics& s) { s.name(__VA_ARGS__); }}
// clang-format on

const TwinCase kTwins[] = {
    TWIN(CreateProcessEx, "p", true, false),
    TWIN(CreateProcessEx, "p", false, true, true),
    TWIN(CreateProcessEx, "p", "a", true, false),
    TWIN(CreateProcessEx, "p", "a", true, true, true),
    TWIN(CreateProcessEx, "p", "a", false, false, "w"),
    TWIN(CreateProcessEx, "p", "a", false, true, "w", true),
    TWIN(CreateProcessEx, "p", "a", true, false, "w", false, app()),
    TWIN(CreateProcessUnelevatedEx, "p", "a", true, "w"),
    TWIN(CreateProcessUnelevatedEx, "p", "a", false, "w", true),
    TWIN(CreateProcessUnelevatedEx, "p", "", false, "", false, app()),
    TWIN(CreateProcessAsSystemEx, "p", true),
    TWIN(CreateProcessAsSystemEx, "p", false, true),
    TWIN(CreateProcessAsSystemEx, "p", "a", false),
    TWIN(CreateProcessAsSystemEx, "p", "a", true, true),
    TWIN(CreateProcessAsSystemEx, "p", "a", false, "w", true),
    TWIN(CreateProcessAsSystemEx, "p", "a", false, "w", false, app()),
    TWIN(IsProcessRunningEx, 5u),
    TWIN(WaitForProcessToExitEx, 5u, true),
    TWIN(KillProcessEx, 5u),
    TWIN(ProtectProcessEx),
    TWIN(LaunchUriEx, "u", headers(), true, "a", true, ignore, app()),
    TWIN(LaunchUriEx, "u", headers(), false, "a", false, app()),
    TWIN(LaunchUriEx, "u", headers(), false, "", true),
    TWIN(LaunchUriAsSystemEx, "u", headers(), "a", true, ignore, app()),
    TWIN(LaunchUriAsSystemEx, "u", headers(), "", false, app()),
    TWIN(KillAllProcessesWithNameEx, "n"),
};

#undef TWIN

class AsyncTwin : public LauncherTest, public testing::WithParamInterface<TwinCase> {};

TEST_P(AsyncTwin, IsFinishedOnReturnAndSendsWhatItsTwinSends) {
    EXPECT_EQ(GetParam().async(*launcher), AsyncStatus::Completed);
    GetParam().sync(*launcher);
    auto calls = fake->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, calls[1].code);
    EXPECT_EQ(calls[0].request, calls[1].request);
    EXPECT_EQ(calls[0].kind, lumora::rpc::CallKind::ExecuteCommand);
}

INSTANTIATE_TEST_SUITE_P(Statics, AsyncTwin, testing::ValuesIn(kTwins));

TEST_F(LauncherTest, AsyncResultIsTheTwinsAndHandlersRunAtOnceHere) {
    fake->answer(0, R"({"result":{"launchedPid":77,"processExitCode":0}})");
    auto operation = launcher->CreateProcessAsSystemExAsync("p", "a", false);
    std::thread::id ranOn;
    operation.Completed([&](const auto&, AsyncStatus) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(operation.get()->LaunchedPid(), 77u);
}

TEST_F(LauncherTest, AsyncFailureIsTheTwinsError) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "gone"));
    auto failed = launcher->IsProcessRunningExAsync(1);
    EXPECT_EQ(failed.Status(), AsyncStatus::Error);
    EXPECT_EQ(failed.ErrorCode(), hresult::rpcCallFailed);

    fake->answer(0, "{}");
    auto malformed = launcher->KillProcessExAsync(1);
    EXPECT_EQ(malformed.ErrorCode(), hresult::jsonValueNotFound);

    fake->failNext(lumora::winrt::Error(hresult::canceled, "stopped"));
    EXPECT_EQ(launcher->ProtectProcessExAsync().Status(), AsyncStatus::Canceled);
}

TEST_F(LauncherTest, CommandsFromManyThreadsShareTheOneClient) {
    fake->setDefaultAnswer(0, R"({"result":{"isRunning":true}})");
    std::vector<std::thread> threads;
    std::atomic<int> running{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (std::uint32_t i = 0; i < 25; ++i)
                running += launcher->IsProcessRunningEx(static_cast<std::uint32_t>(t) * 100 + i)->IsRunning();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(running, 200);
    EXPECT_EQ(fake->calls().size(), 200u);
    EXPECT_EQ(fake->connectCount(), 0u);
}

} // namespace
