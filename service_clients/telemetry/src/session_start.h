// Starting an analytics session: renewing the clients, probing the service's
// version and opening the session in the protocols that version calls for.
#pragma once

#include "telemetry_native_sdk/records.h"

#include <memory>

namespace TelemetryNativeSDK::detail {

std::shared_ptr<AnalyticsSessionN> startAppSession(const AnalyticsSessionN& session);

} // namespace TelemetryNativeSDK::detail
