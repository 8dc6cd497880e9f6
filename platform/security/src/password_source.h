// Where the unpacker takes the archive password from.
#pragma once

#include <optional>
#include <string>

namespace tqlu::security::detail {

// The host's password if it set one, else the environment's; nullopt when neither.
std::optional<std::string> currentArchivePassword();

} // namespace tqlu::security::detail
