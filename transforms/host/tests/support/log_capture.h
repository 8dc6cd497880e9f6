// The library's records in tests: one capturing appender for the whole test
// program, installed by the first TestLog() call before anything else creates the
// library's logger, and emptied by each fixture.
#pragma once

#include "lutransforms/support/transform_log.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Record.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace lutransforms_test {

struct LogEntry {
    plog::Severity severity = plog::none;
    std::string func;
    std::string message;
};

class MemoryAppender : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        const std::lock_guard lock(mutex);
        entries.push_back({record.getSeverity(), record.getFunc(), record.getMessage()});
    }
    std::vector<LogEntry> all() const {
        const std::lock_guard lock(mutex);
        return entries;
    }
    void clear() {
        const std::lock_guard lock(mutex);
        entries.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

inline MemoryAppender& TestLog() {
    static MemoryAppender* const appender = [] {
        auto* capture = new MemoryAppender; // lives as long as the logger
        tqlu::qlm::createLibraryLogger(plog::verbose, capture);
        return capture;
    }();
    return *appender;
}

// The messages of one severity, in order.
inline std::vector<std::string> Messages(plog::Severity severity) {
    std::vector<std::string> found;
    for (const LogEntry& entry : TestLog().all())
        if (entry.severity == severity)
            found.push_back(entry.message);
    return found;
}

inline int CountContaining(const std::string& text) {
    int count = 0;
    for (const LogEntry& entry : TestLog().all())
        count += entry.message.find(text) != std::string::npos;
    return count;
}

class LoggedTest : public testing::Test {
protected:
    LoggedTest() { TestLog(); }
    void SetUp() override { TestLog().clear(); }
};

} // namespace lutransforms_test
