// The library's records in tests. The library sets its logger up once per
// process and never again, so one capturing appender serves the whole test
// program: it is installed by the first TestLog() call, which must come before
// anything else sets the logger up, and emptied by each fixture.
#pragma once

#include "infer/algo_log.h"
#include "memory_appender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace algo_test {

inline MemoryAppender& TestLog() {
    static MemoryAppender* const appender = [] {
        if (plog::get<kAlgoLogInstance>()) {
            std::fputs("The library's logger was set up before the test log could be attached.\n", stderr);
            std::abort();
        }
        auto* capture = new MemoryAppender; // lives as long as the logger
        InitLogFromParam({plog::verbose, capture, nullptr});
        return capture;
    }();
    return *appender;
}

// A fixture whose tests start with an empty log.
class LoggedTest : public testing::Test {
protected:
    // Before any member of a derived fixture can set the logger up.
    LoggedTest() { TestLog(); }
    void SetUp() override { TestLog().clear(); }
    static std::vector<LogEntry> Logged() { return TestLog().entries(); }
};

} // namespace algo_test
