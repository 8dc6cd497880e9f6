// The library's own logger: plog instance 0 of this library. Its records go to the
// main program's appender handed to initGlobal, or to the library's own log file.
#pragma once

#include <plog/Log.h>

#define LT_LOGE PLOG_(0, plog::error)
#define LT_LOGW PLOG_(0, plog::warning)
#define LT_LOGI PLOG_(0, plog::info)
#define LT_LOGD PLOG_(0, plog::debug)

namespace tqlu::qlm {

bool hasLibraryLogger();
// Creates the logger at min(severity, verbose), the severity read as unsigned, when
// there is none yet; a logger that exists keeps its severity and appender.
void createLibraryLogger(int severity, plog::IAppender* appender);
// The logger's severity, 0 without a logger.
int libraryLogSeverity();
plog::IAppender* libraryLogger();

} // namespace tqlu::qlm
