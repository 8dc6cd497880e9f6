// The library's own logger. Its records go to the host's appenders, handed over
// once through _LogParam; until then they are dropped.
#pragma once

#include "tqalgo/algo_records.h"

#include <plog/Log.h>

// A plog instance of our own, so the library never writes through the host's
// default logger by accident.
inline constexpr int kAlgoLogInstance = 0x7A16;

#define ALGO_LOGF PLOG_(kAlgoLogInstance, plog::fatal)
#define ALGO_LOGE PLOG_(kAlgoLogInstance, plog::error)
#define ALGO_LOGW PLOG_(kAlgoLogInstance, plog::warning)
#define ALGO_LOGI PLOG_(kAlgoLogInstance, plog::info)
#define ALGO_LOGD PLOG_(kAlgoLogInstance, plog::debug)
#define ALGO_LOGV PLOG_(kAlgoLogInstance, plog::verbose)

// Creates the library's logger once per process; later calls change nothing, so
// the first set-up decides the severity and the appenders.
void InitLogFromParam(const _LogParam& logParam);

// A record under an explicit tag instead of the calling function's name, for shared
// code that logs on behalf of the class that uses it. The tag must outlive the
// record: plog keeps only the pointer.
#define ALGO_LOG_TAG(severity, tag)                                                                                    \
    IF_PLOG_(kAlgoLogInstance, severity)                                                                               \
    (*plog::get<kAlgoLogInstance>()) +=                                                                                \
        plog::Record(severity, tag, __LINE__, PLOG_GET_FILE(), PLOG_GET_THIS(), kAlgoLogInstance).ref()
