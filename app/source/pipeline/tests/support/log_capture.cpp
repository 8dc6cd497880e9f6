/*
 * Keeps plog messages in a locked vector that the tests empty with takeLogLines(). Lines collect
 * from installLogCapture() on, and a take hands them over and starts a new batch.
 */
#include "support/log_capture.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>
#include <plog/Log.h>

#include <mutex>
#include <utility>

namespace pipeline_test {
namespace {

class MemoryAppender : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(record.getMessage());
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

MemoryAppender& appender() {
    // plog keeps the pointer given to init(), so the appender must outlive that call; a
    // function-local static does.
    static MemoryAppender instance;
    return instance;
}

} // namespace

void installLogCapture() {
    plog::init(plog::verbose, &appender());
}

std::vector<std::string> takeLogLines() {
    return appender().take();
}

bool logged(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace pipeline_test
