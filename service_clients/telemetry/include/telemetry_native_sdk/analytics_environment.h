// What the event envelope takes from the machine: the local clock, the
// milliseconds since system start, new session ids and the OS version text.
// Tests replace them to get exact envelope texts.
#pragma once

#include "lumora/winrt/api.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace TelemetryNativeSDK {

struct AnalyticsEnvironment {
    std::function<std::tm()> localTime;
    std::function<std::uint64_t()> millisecondsSinceStart;
    // 36 characters, lower-case hexadecimal, hyphenated, without braces.
    std::function<std::string()> newSessionId;
    std::function<std::string()> osVersion;
};

// The machine's own sources.
LUMORA_API AnalyticsEnvironment systemAnalyticsEnvironment();
// Replaces the sources the component uses from now on.
LUMORA_API void setAnalyticsEnvironment(AnalyticsEnvironment environment);

} // namespace TelemetryNativeSDK
