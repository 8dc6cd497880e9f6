// Runs detection with alignment and tracking over a sequence of pictures, as over
// the frames of a video, and prints, and optionally draws, each frame's faces with
// their head pose.
#pragma once

#include "detect_options.h"

#include <tqalgo/algo_records.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace lumora::face_detect {

// The pictures of the inputs in order: a file stands for itself, a folder for its
// pictures in name order. False with the reason in error for an input that is
// neither or a folder without pictures.
bool listPictures(const std::vector<std::filesystem::path>& inputs, std::vector<std::filesystem::path>& pictures,
                  std::string& error);

// Returns the tool's exit code; the frames go to out, the tool's own errors to err
// and the library's records to the appenders of logParam.
int trackFaces(const DetectOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err);

} // namespace lumora::face_detect
