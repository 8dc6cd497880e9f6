#include "analytics_statics.h"

#include "consent_commands.h"
#include "event_commands.h"
#include "session_start.h"

#include "lumora/winrt/error.h"

#include <stdexcept>

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::winrt::callAtBoundary;

// A record argument that is missing is the caller's error, not a crash here.
template <typename T> const T& required(const std::shared_ptr<T>& record) {
    if (!record)
        throw std::invalid_argument(std::string(T::className) + " argument is null");
    return *record;
}

} // namespace

IAnalyticsHelperNativeNStatics::Ref<AnalyticsSessionN>
AnalyticsStatics::StartAppSession(const Ref<AnalyticsSessionN>& session) {
    return callAtBoundary([&] { return startAppSession(required(session)); });
}

bool AnalyticsStatics::RegisterDataClass(const Ref<AnalyticsSessionN>&, const Ref<AnalyticsDataClassN>& dataClass) {
    return callAtBoundary([&] { return registerDataClass(required(dataClass)); });
}

bool AnalyticsStatics::CollectEvent(Str eventText) {
    return callAtBoundary([&] { return collectEvent(eventText); });
}

bool AnalyticsStatics::SendEvents() {
    return callAtBoundary([] { return sendEvents(); });
}

IAnalyticsHelperNativeNStatics::Ref<AnalyticsConsentN> AnalyticsStatics::GetConsent() {
    return callAtBoundary([] { return getConsent(); });
}

bool AnalyticsStatics::SetConsent(const Ref<ProcessingPermissionsN>& permissions) {
    return callAtBoundary([&] { return setConsent(required(permissions)); });
}

IAnalyticsHelperNativeNStatics::Ref<AnalyticsDocumentsN> AnalyticsStatics::GetPrivacyDocuments() {
    return callAtBoundary([] { return getPrivacyDocuments(); });
}

bool AnalyticsStatics::IsSupported() {
    return true;
}

bool AnalyticsStatics::SetConsentForAll(Str consentState) {
    return callAtBoundary([&] { return setConsentForAll(consentState); });
}

IAnalyticsHelperNativeNStatics::Ref<AnalyticsStrictlyNecessaryInfo> AnalyticsStatics::GetStrictlyNecessaryInfo() {
    return callAtBoundary([] { return getStrictlyNecessaryInfo(); });
}

bool AnalyticsStatics::SetStrictlyNecessaryInfo(const Ref<AnalyticsStrictlyNecessaryInfo>& information) {
    return callAtBoundary([&] { return setStrictlyNecessaryInfo(required(information)); });
}

bool AnalyticsStatics::SetCommonProcessingPermissions(const Ref<CommonProcessingPermissionsN>& permissions) {
    return callAtBoundary([&] { return setCommonProcessingPermissions(required(permissions)); });
}

bool AnalyticsStatics::SetCommonConsentForAll(Str consentState) {
    return callAtBoundary([&] { return setCommonConsentForAll(consentState); });
}

bool AnalyticsStatics::SetPermissionsRequired(const Ref<PermissionsRequiredN>& permissions) {
    return callAtBoundary([&] { return setPermissionsRequired(required(permissions)); });
}

} // namespace TelemetryNativeSDK::detail
