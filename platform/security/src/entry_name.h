// Rules for entry names. The entries of an archive may end up as files named after
// them, so a name must never be able to leave or address a directory.
#pragma once

#include <string>
#include <string_view>

namespace tqlu::security::detail {

// Empty when the name is acceptable, otherwise why it is not.
std::string entryNameProblem(std::string_view name);

// The name quoted for messages, with control bytes, quotes and backslashes as \xNN.
std::string quotedName(std::string_view name);

} // namespace tqlu::security::detail
