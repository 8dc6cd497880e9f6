#include "ort_environment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTelemetryVariable = "ORT_DISABLE_TELEMETRY";

// Whether the runtime takes this value as "off"; null means unset. Only the forms it
// is known to accept count: anything else might leave telemetry on.
bool IsTelemetryOptOut(const char* value) {
    if (value == nullptr)
        return false;
    std::string_view text(value);
    // The runtime trims blanks and ignores case; other white space is not known to pass.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 5> kOff{"1", "true", "yes", "y", "on"};
    return std::find(kOff.begin(), kOff.end(), lower) != kOff.end();
}

// Runs before this library's static objects and before any code of the program. The
// loader has run the runtime's own initialisers by then; they leave telemetry alone,
// it starts with the first environment. A program that links this library is still
// single-threaded here, so the write races with no getenv.
[[gnu::constructor(101)]] void KeepOrtTelemetryOffAtLoad() {
    KeepOrtTelemetryOff();
}

} // namespace

void KeepOrtTelemetryOff() {
    // After the load only something that cleared the variable makes this write; such
    // writes go one at a time.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!IsTelemetryOptOut(std::getenv(kTelemetryVariable)))
        ::setenv(kTelemetryVariable, "1", 1);
}

Ort::Env MakeOrtEnv(OrtLoggingLevel level, const char* logId) {
    KeepOrtTelemetryOff();
    Ort::Env env(level, logId);
    env.DisableTelemetryEvents();
    return env;
}
