// Consent, privacy documents and strictly-necessary information at the service.
#pragma once

#include "telemetry_native_sdk/records.h"

#include <memory>
#include <string>

namespace TelemetryNativeSDK::detail {

std::shared_ptr<AnalyticsConsentN> getConsent();
bool setConsent(const ProcessingPermissionsN& permissions);
bool setConsentForAll(const std::string& consentState);
bool setCommonProcessingPermissions(const CommonProcessingPermissionsN& permissions);
bool setCommonConsentForAll(const std::string& consentState);
bool setPermissionsRequired(const PermissionsRequiredN& permissions);
std::shared_ptr<AnalyticsDocumentsN> getPrivacyDocuments();
std::shared_ptr<AnalyticsStrictlyNecessaryInfo> getStrictlyNecessaryInfo();
bool setStrictlyNecessaryInfo(const AnalyticsStrictlyNecessaryInfo& information);

} // namespace TelemetryNativeSDK::detail
