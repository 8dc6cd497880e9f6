// Whether a log block of the algorithm library carries a logger to write to.
#pragma once

#include "tqalgo/algo_records.h"

namespace tqlu::qlm {

inline bool hasLogger(const _LogParam* logParam) {
    return logParam != nullptr && logParam->appender != nullptr;
}

} // namespace tqlu::qlm
