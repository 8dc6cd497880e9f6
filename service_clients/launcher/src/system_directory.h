// Where the system keeps its own programs.
#pragma once

#include <optional>
#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

// The first folder of the system's standard program search path (confstr
// _CS_PATH), if it is absolute and fits 260 characters.
std::optional<std::string> systemDirectory();

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
