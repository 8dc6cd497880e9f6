// Runs the face detector on one picture and prints, and optionally draws, the faces.
#pragma once

#include "detect_options.h"

#include <tqalgo/algo_records.h>

#include <ostream>

namespace lumora::face_detect {

// Returns the tool's exit code; the faces go to out, the tool's own errors to err
// and the library's records to the appenders of logParam.
int detectFaces(const DetectOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err);

} // namespace lumora::face_detect
