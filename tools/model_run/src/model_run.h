// Runs one model through the library's inference facade and prints its outputs.
#pragma once

#include "run_options.h"

#include <tqalgo/algo_records.h>

#include <ostream>

namespace lumora::model_run {

// Returns the tool's exit code; the outputs go to out, the tool's own errors to err
// and the library's records to the appenders of logParam.
int runModel(const RunOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err);

} // namespace lumora::model_run
