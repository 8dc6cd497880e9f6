// The library's one process-wide entry point: connects its logging to the host's
// logger, records the application folder and prepares every algorithm module's
// configuration on this machine, so that later model loading finds it in place.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"

class TQALGO_API AlgoSetting {
public:
    // True when every module's configuration was prepared; stops at the first module
    // that fails.
    static bool GlobalInit(const _AlgoParam& algoParam, const _LogParam& logParam);
};
