// The sources the component currently uses (see analytics_environment.h).
#pragma once

#include "telemetry_native_sdk/analytics_environment.h"

namespace TelemetryNativeSDK::detail {

AnalyticsEnvironment environment();

} // namespace TelemetryNativeSDK::detail
