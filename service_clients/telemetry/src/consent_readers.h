// Records filled from the service's replies. A required member that is missing or
// of another type throws the JSON layer's error; optional ones are read when present.
#pragma once

#include "lumora/winrt/json.h"
#include "telemetry_native_sdk/records.h"

namespace TelemetryNativeSDK::detail {

// Fills the record and its sub-records in place.
void readConsent(const lumora::winrt::json::JsonObject& reply, AnalyticsConsentN& consent);
// The three document links, and the storage link when present; no versions.
void readDocumentLinks(const lumora::winrt::json::JsonObject& documents, AnalyticsDocumentsN& record);
void readStrictlyNecessaryInfo(const lumora::winrt::json::JsonObject& reply, AnalyticsStrictlyNecessaryInfo& record);

} // namespace TelemetryNativeSDK::detail
