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
#include <string>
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

inline std::vector<LogEntry> Logged() {
    return TestLog().entries();
}

inline LogEntry Error(const std::string& tag, const std::string& message) {
    return {plog::error, tag, message};
}

inline LogEntry Info(const std::string& tag, const std::string& message) {
    return {plog::info, tag, message};
}

// The error records, in order.
inline std::vector<LogEntry> Errors() {
    std::vector<LogEntry> errors;
    for (const LogEntry& entry : Logged())
        if (entry.severity == plog::error)
            errors.push_back(entry);
    return errors;
}

// The messages logged under one tag, in order.
inline std::vector<std::string> MessagesOf(const std::string& tag) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : Logged())
        if (entry.func == tag)
            messages.push_back(entry.message);
    return messages;
}

// The records whose message contains the text.
inline std::vector<LogEntry> LinesContaining(const std::string& text) {
    std::vector<LogEntry> found;
    for (const LogEntry& entry : Logged())
        if (entry.message.find(text) != std::string::npos)
            found.push_back(entry);
    return found;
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
