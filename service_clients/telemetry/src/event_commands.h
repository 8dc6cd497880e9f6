// Data-class registration and event sending, in the protocol the session chose.
#pragma once

#include "telemetry_native_sdk/records.h"

#include <string>

namespace TelemetryNativeSDK::detail {

bool registerDataClass(const AnalyticsDataClassN& dataClass);
bool collectEvent(const std::string& eventText);
bool sendEvents();

} // namespace TelemetryNativeSDK::detail
