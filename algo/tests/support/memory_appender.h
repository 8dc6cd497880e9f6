// A plog appender that keeps every record in memory, for checking log output.
#pragma once

#include <plog/Appenders/IAppender.h>
#include <plog/Record.h>
#include <plog/Severity.h>

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace algo_test {

// Turns log records into plain values that tests can compare. Each write appends to two parallel
// lists, entries and source lines, under one mutex, and readers get copies made under that mutex,
// so other threads may go on logging while a test looks at its snapshot.
struct LogEntry {
    plog::Severity severity = plog::none;
    std::string func;
    std::string message;

    // The source line is no part of an entry, so expected records survive code moving within a
    // file.
    bool operator==(const LogEntry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages.
inline void PrintTo(const LogEntry& entry, std::ostream* out) {
    *out << "{" << plog::severityToString(entry.severity) << ", \"" << entry.func << "\", \"" << entry.message << "\"}";
}

class MemoryAppender : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back({record.getSeverity(), record.getFunc(), record.getMessage()});
        m_lines.push_back(record.getLine());
    }

    std::vector<LogEntry> entries() const {
        const std::lock_guard lock(m_mutex);
        return m_entries;
    }

    // Index i belongs to entries()[i], provided nothing is logged or cleared between the two
    // calls.
    std::vector<size_t> lines() const {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

    void clear() {
        const std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
    std::vector<size_t> m_lines;
};

} // namespace algo_test
