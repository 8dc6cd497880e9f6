// How the operations judge and report a run by the launcher service.
#pragma once

#include "launcher_native_sdk/results.h"

#include <memory>
#include <string>

namespace lumora::install {

using LaunchResult = std::shared_ptr<Tq::Velmora::Client::SDKs::LauncherNativeSDK::LauncherCreateProcessResultEx>;

// The service ran the program and the program exited with 0.
bool launchSucceeded(const LaunchResult& result);
// " failed with exit code <code>, status <status>, res msg <message>".
std::string launchFailure(const LaunchResult& result);

} // namespace lumora::install
