// The lumora-model-pack command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora::model_pack {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs the tool on its arguments (without the program name) and returns its exit code.
int runPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumora::model_pack
