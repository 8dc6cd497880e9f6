/*
 * Collects the messages of plog and FFmpeg in one string that tests can search. Both write under
 * the same mutex, and the text only grows, so a search also finds messages from earlier tests.
 */
#include "log_capture.h"

extern "C" {
#include <libavutil/log.h>
}

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>
#include <plog/Log.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <mutex>

namespace lumora::recorder::test {

namespace {

std::mutex logMutex;
std::string logText;

class MemoryAppender : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        std::lock_guard lock(logMutex);
        logText += std::string(record.getMessage()) + "\n";
    }
};

void captureFfmpeg(void*, int level, const char* format, va_list arguments) {
    // Higher levels are more detailed. FFmpeg applies its own level only in its default callback,
    // so the filter is needed here.
    if (level > AV_LOG_INFO) {
        return;
    }
    char line[2048];
    vsnprintf(line, sizeof line, format, arguments);
    std::lock_guard lock(logMutex);
    logText.append(line, std::min<size_t>(std::strlen(line), sizeof line));
}

} // namespace

void installLogCapture() {
    // Static, because plog keeps the pointer after this function returns.
    static MemoryAppender appender;
    plog::init(plog::debug, &appender);
    av_log_set_level(AV_LOG_INFO);
    av_log_set_callback(captureFfmpeg);
}

std::string capturedLog() {
    std::lock_guard lock(logMutex);
    return logText;
}

} // namespace lumora::recorder::test
