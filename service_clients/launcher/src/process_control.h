// The working methods that act on running processes, and the version query.
#pragma once

#include "launcher_native_sdk/launcher_helper_native.h"

#include <cstdint>
#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

IsProcessRunningResult isProcessRunning(std::uint32_t processId);
WaitForProcessToExitResult waitForProcessToExit(std::uint32_t processId);
KillProcessResult killProcess(std::uint32_t processId);
KillAllProcessesWithNameResult killAllProcessesWithName(const std::string& processName);
ProtectProcessResult protectProcess();
std::string getVersion();

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
