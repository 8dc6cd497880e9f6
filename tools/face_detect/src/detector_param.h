// The detector record for running one chosen detector as a configuration file sets
// it up, in place of the detector the file names.
#pragma once

#include <tqalgo/algo_records.h>
#include <tqalgo/face_records.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace lumora::face_detect {

// That detector's inference settings from its model section and the file's
// detection threshold; false with the reason in error when the file lacks them.
bool detectorParam(const std::filesystem::path& config, int32_t algoType, const _LogParam& logParam, FDParam& param,
                   std::string& error);

} // namespace lumora::face_detect
