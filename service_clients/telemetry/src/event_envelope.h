// The text that carries one event in the token protocol: the session's
// "appsession" block followed by the caller's event array.
#pragma once

#include "session_state.h"
#include "telemetry_native_sdk/analytics_environment.h"

#include <string>

namespace TelemetryNativeSDK::detail {

// `eventsArray` is the serialised text of a JSON array. Every text value is
// written as an escaped JSON string, so no value can change the envelope's shape.
std::string eventEnvelope(const SessionState& session, const AnalyticsEnvironment& environment,
                          const std::string& eventsArray);

} // namespace TelemetryNativeSDK::detail
