// Runs the background module over the input and writes the composed output.
#pragma once

#include "replace_options.h"

#include <tqalgo/algo_records.h>

#include <ostream>

namespace lumora::bkg_replace {

int replaceBackground(const ReplaceOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err);

} // namespace lumora::bkg_replace
