// Every log record of the test process, kept in memory so tests can look for a text.
#pragma once

#include <plog/Appenders/IAppender.h>
#include <plog/Record.h>

#include <mutex>
#include <string>
#include <vector>

namespace lumora::cameras::test {

class LogCapture : public plog::IAppender {
public:
    static LogCapture& instance();

    void write(const plog::Record& record) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(record.getMessage());
    }

    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

    int count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        int found = 0;
        for (const std::string& line : lines_) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    bool contains(const std::string& text) const { return count(text) > 0; }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace lumora::cameras::test
