// Entry names exactly as an archive's central directory stores them. libzip hands
// names out with every NUL byte turned into a space, whatever encoding flag it is
// given, so a rule on control bytes has to look at these instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tqlu::security::detail {

// The names in entry order, or nothing when the central directory cannot be walked.
std::optional<std::vector<std::string>> rawEntryNames(std::string_view zip);

} // namespace tqlu::security::detail
