/*
 * Checks when the filter may start the main program, how it does so, and how it sleeps towards a
 * deadline. The fixture puts a named pipe in a temporary directory and passes its path through the
 * environment; the started program writes its arguments there and the test reads them back. Limits
 * and sleeps run on invented times, so neither needs real waiting.
 */
#include "platform/filter_clock.h"
#include "platform/main_program_start.h"

#include "lumora/mutex/named_mutex.h"
#include "lumora/process/process.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora::vcam {
namespace {

TEST(TryStartMainProgram, AtMostOnceInFiveSecondsAndThreeTimesInThirty) {
    // Refused attempts don't count: 5 passes although 4 was just refused. At 15 the starts at 0, 5
    // and 10 fill the thirty seconds; at 30 the one at 0 has dropped out, and at 35 the one at 5.
    const std::vector<std::pair<std::int64_t, bool>> attempts = {
        {0, true}, {4, false}, {5, true}, {10, true}, {15, false}, {29, false}, {30, true}, {34, false}, {35, true},
    };
    StartAttempts list;
    int notified = 0;
    for (const auto& [second, expected] : attempts) {
        const int before = notified;
        try_start_main_program(list, 1700000000 + second, [&] { ++notified; });
        EXPECT_EQ(notified - before, expected ? 1 : 0) << "second " << second;
        EXPECT_LE(list.size(), 3u);
    }
}

TEST(ModuleDirectory, IsTheFolderOfTheFileHoldingTheFilterCode) {
    EXPECT_EQ(module_directory(), std::filesystem::canonical("/proc/self/exe").parent_path());
}

class MainProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("LUMORA_RUNTIME_DIR", dir_.c_str(), 1);
        fifo_ = dir_ / "arguments";
        // A pipe, not a plain file: the reader blocks until the program opens it and sees the end
        // only once the program closes it, so no half-written output is read.
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        ::setenv("LUMORA_FAKE_MAIN_OUTPUT", fifo_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("LUMORA_RUNTIME_DIR");
        ::unsetenv("LUMORA_FAKE_MAIN_OUTPUT");
    }
    lumora::test::TempDir temp_;
    // Refers into temp_, so it must stay declared after it.
    const std::filesystem::path& dir_ = temp_.path();
    std::filesystem::path fifo_;
};

TEST_F(MainProgramStartTest, StartsTheProgramBesideTheFilterWithPassive) {
    ASSERT_TRUE(startMainProgramUnlessRunning());
    // Opening the pipe waits for the started program to open its end.
    std::ifstream in(fifo_);
    std::stringstream arguments;
    arguments << in.rdbuf();
    EXPECT_EQ(arguments.str(), "passive\n");
}

// The filter lives in another program's process, which never waits for children it did
// not start: a started main program must not remain its child, or each one that ends
// stays behind as a zombie.
TEST_F(MainProgramStartTest, StartsLeaveNoChildBehind) {
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(startMainProgramUnlessRunning());
        std::ifstream in(fifo_);
        std::stringstream arguments;
        arguments << in.rdbuf();
        EXPECT_EQ(arguments.str(), "passive\n");
    }
    // No child at all, living or ended: none can become a zombie.
    siginfo_t info{};
    errno = 0;
    // WNOHANG makes a living child return 0 instead of blocking; only having no children gives -1
    // with ECHILD.
    EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(MainProgramStartTest, AProgramThatCannotRunIsNoStart) {
    EXPECT_FALSE(lumora::process::spawnDetached(dir_ / "missing", {"passive"}));
    const auto notExecutable = dir_ / "plain";
    // The temporary stream closes here, leaving a complete file without execute permission.
    std::ofstream(notExecutable) << "text";
    EXPECT_FALSE(lumora::process::spawnDetached(notExecutable, {}));
}

TEST_F(MainProgramStartTest, NothingStartsWhileTheMainProgramHoldsItsMutex) {
    auto mutex = lumora::mutex::NamedMutex::tryAcquire(kMainProgramMutex);
    ASSERT_TRUE(mutex);
    EXPECT_FALSE(startMainProgramUnlessRunning());
}

// The clock holds references, so both variables must outlive it. One millisecond is 10000 units of
// 100 ns.
FilterClock fakeClock(std::uint64_t& now, std::vector<int>& slept) {
    return {[&now] { return now; },
            [&now, &slept](int ms) {
                slept.push_back(ms);
                now += static_cast<std::uint64_t>(ms) * 10000;
            }};
}

TEST(SleepUntil, SleepsToAMillisecondBeforeTheDeadlineAndNotForShortRemainders) {
    std::uint64_t now = 5000000;
    std::vector<int> slept;
    const FilterClock clock = fakeClock(now, slept);
    const std::uint64_t start = 1000000;
    EXPECT_EQ(elapsed_100ns(clock, start), 4000000u);
    EXPECT_TRUE(sleep_until(clock, 4000000 + 90000, start)); // 9 ms
    EXPECT_TRUE(slept.empty());
    // Elapsed is 4000000, so 250000 units remain: 25 ms, of which 24 are slept. The deadline
    // counts from start, not from zero.
    EXPECT_TRUE(sleep_until(clock, 4000000 + 250000, start)); // 25 ms
    EXPECT_EQ(slept, std::vector<int>{24});
    EXPECT_FALSE(sleep_until(clock, 100, start));
}

} // namespace
} // namespace lumora::vcam
