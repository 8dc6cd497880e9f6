// The library's logger is created once per process, so every case runs in a
// freshly started copy of the test program.
#include "../support/memory_appender.h"
#include "infer/algo_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// At global scope its qualified name is plain AlgoLogProbe::Emit, which the appender case compares
// exactly. Inside the unnamed namespace the recorded name could carry a prefix.
struct AlgoLogProbe {
    void Emit() {
        ALGO_LOGI << "kept";
        ALGO_LOGD << "below the severity";
    }
};

namespace {

using algo_test::MemoryAppender;

struct SeverityCase {
    const char* name;
    std::vector<int32_t> setUps; // severities of successive set-ups
    int expected;
};

class InitLogSeverity : public testing::TestWithParam<SeverityCase> {};

TEST_P(InitLogSeverity, FirstSetUpDecides) {
    // The threadsafe style starts the program anew for the child instead of only forking, so no
    // logger from another case is there yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SeverityCase& c = GetParam();
    // Nothing the child changes in memory reaches the parent, so the result travels as text on
    // stderr. The closing semicolon ends the number, so that 4 can't match the start of 40.
    EXPECT_EXIT(
        {
            for (const int32_t severity : c.setUps)
                InitLogFromParam({severity, nullptr, nullptr});
            std::fprintf(stderr, "severity=%d;", static_cast<int>(plog::get<kAlgoLogInstance>()->getMaxSeverity()));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "severity=" + std::to_string(c.expected) + ";");
}

// plog counts from none = 0 to verbose = 6. So 9 and -1, both outside the range, end as 6, while
// {4, 2} stays at info = 4 and {2, 6} at error = 2.
INSTANTIATE_TEST_SUITE_P(Cases, InitLogSeverity,
                         testing::Values(SeverityCase{"AboveVerboseIsVerbose", {9}, plog::verbose},
                                         SeverityCase{"NegativeIsVerbose", {-1}, plog::verbose},
                                         SeverityCase{"WarningStays", {3}, plog::warning},
                                         SeverityCase{"NoneStays", {0}, plog::none},
                                         SeverityCase{"LaterLowerDoesNotLower", {4, 2}, plog::info},
                                         SeverityCase{"LaterHigherDoesNotRaise", {2, 6}, plog::error}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records name their function as "Class::method".
void CheckAppendersOfTheFirstSetUp() {
    MemoryAppender first;
    MemoryAppender extra;
    MemoryAppender late;
    InitLogFromParam({plog::info, &first, &extra});
    InitLogFromParam({plog::verbose, &late, nullptr});
    AlgoLogProbe().Emit();
    // The size is tested before the first element is read. A second set-up that took effect would
    // show as a record in late.
    const bool ok = first.entries() == extra.entries() && late.entries().empty() && first.entries().size() == 1 &&
                    first.entries()[0].func == "AlgoLogProbe::Emit" && first.entries()[0].message == "kept" &&
                    first.lines()[0] > 0;
    std::fprintf(stderr, ok ? "ok;" : "wrong records;");
    // exit doesn't destroy locals, so the appenders the logger points to stay alive during
    // shutdown.
    std::exit(0);
}

TEST(InitLog, OnlyTheFirstSetUpsAppendersReceiveRecords) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckAppendersOfTheFirstSetUp(), testing::ExitedWithCode(0), "ok;");
}

void CheckConcurrentSetUps() {
    // Sized once and never grown, so the addresses handed to the threads stay valid.
    std::vector<MemoryAppender> appenders(8);
    std::vector<std::thread> threads;
    for (auto& appender : appenders)
        threads.emplace_back([&appender] { InitLogFromParam({plog::info, &appender, nullptr}); });
    for (auto& thread : threads)
        thread.join();
    ALGO_LOGI << "once";
    size_t received = 0;
    // Any thread may win, so only the sum is fixed: one record, in whichever appender was
    // attached.
    for (const auto& appender : appenders)
        received += appender.entries().size();
    std::fprintf(stderr, "received=%zu;", received);
    std::exit(0);
}

TEST(InitLog, ConcurrentSetUpsCreateOneLogger) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckConcurrentSetUps(), testing::ExitedWithCode(0), "received=1;");
}

} // namespace
