// The analytics component "TelemetryNativeSDK": starts an analytics session with
// the maker's analytics service, registers data classes, sends usage events and
// reads and changes the user's consent. Its class AnalyticsHelperNativeN has
// statics only; reach them with AnalyticsHelperNativeN::statics().
//
// Every static is synchronous: it returns when the service has answered. Which
// protocol carries a command (JSON commands or the older token messages) is chosen
// at each session start from the version the service reports. Before a session is
// started the methods send nothing and return false or an unfilled record.
// Failures leave the statics as lumora::winrt::Error: a session start that fails
// carries the service's error name or the failing code's decimal text (E_FAIL).
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"
#include "telemetry_native_sdk/error_names.h"
#include "telemetry_native_sdk/records.h"

#include <memory>
#include <string>

namespace TelemetryNativeSDK {

// In this order: callers may rely on the position of each method.
class LUMORA_API IAnalyticsHelperNativeNStatics {
public:
    using Str = const std::string&;
    template <typename T> using Ref = std::shared_ptr<T>;

    virtual ~IAnalyticsHelperNativeNStatics() = default;

    // On success the returned session carries the values the service confirmed
    // (the caller's own values when the token protocol took part).
    virtual Ref<AnalyticsSessionN> StartAppSession(const Ref<AnalyticsSessionN>& session) = 0;
    // The session argument is not read.
    virtual bool RegisterDataClass(const Ref<AnalyticsSessionN>& session,
                                   const Ref<AnalyticsDataClassN>& dataClass) = 0;
    virtual bool CollectEvent(Str eventText) = 0;
    virtual bool SendEvents() = 0;
    virtual Ref<AnalyticsConsentN> GetConsent() = 0;
    virtual bool SetConsent(const Ref<ProcessingPermissionsN>& permissions) = 0;
    virtual Ref<AnalyticsDocumentsN> GetPrivacyDocuments() = 0;
    // Always true; sends nothing.
    virtual bool IsSupported() = 0;
    // consentState: "Accepted", "Rejected" or "Unknown", else false.
    virtual bool SetConsentForAll(Str consentState) = 0;
    virtual Ref<AnalyticsStrictlyNecessaryInfo> GetStrictlyNecessaryInfo() = 0;
    virtual bool SetStrictlyNecessaryInfo(const Ref<AnalyticsStrictlyNecessaryInfo>& information) = 0;
    virtual bool SetCommonProcessingPermissions(const Ref<CommonProcessingPermissionsN>& permissions) = 0;
    virtual bool SetCommonConsentForAll(Str consentState) = 0;
    virtual bool SetPermissionsRequired(const Ref<PermissionsRequiredN>& permissions) = 0;
};

// Instances have no members.
class LUMORA_API AnalyticsHelperNativeN : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "TelemetryNativeSDK.AnalyticsHelperNativeN";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IAnalyticsHelperNativeNStatics> statics() {
        return lumora::winrt::getActivationFactory<IAnalyticsHelperNativeNStatics>(className);
    }
};

} // namespace TelemetryNativeSDK
