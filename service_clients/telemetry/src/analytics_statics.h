// The statics of AnalyticsHelperNativeN and of the error-name class: the
// factories that activation finds for them.
#pragma once

#include "service_envelope/class_table.h"
#include "telemetry_native_sdk/analytics_helper_native.h"

namespace TelemetryNativeSDK::detail {

// Each method runs on the caller's thread; whatever it throws leaves it as a
// lumora::winrt::Error.
class AnalyticsStatics final : public lumora::service::DefaultFactory<AnalyticsHelperNativeN>,
                               public IAnalyticsHelperNativeNStatics {
public:
    Ref<AnalyticsSessionN> StartAppSession(const Ref<AnalyticsSessionN>& session) override;
    bool RegisterDataClass(const Ref<AnalyticsSessionN>& session, const Ref<AnalyticsDataClassN>& dataClass) override;
    bool CollectEvent(Str eventText) override;
    bool SendEvents() override;
    Ref<AnalyticsConsentN> GetConsent() override;
    bool SetConsent(const Ref<ProcessingPermissionsN>& permissions) override;
    Ref<AnalyticsDocumentsN> GetPrivacyDocuments() override;
    bool IsSupported() override;
    bool SetConsentForAll(Str consentState) override;
    Ref<AnalyticsStrictlyNecessaryInfo> GetStrictlyNecessaryInfo() override;
    bool SetStrictlyNecessaryInfo(const Ref<AnalyticsStrictlyNecessaryInfo>& information) override;
    bool SetCommonProcessingPermissions(const Ref<CommonProcessingPermissionsN>& permissions) override;
    bool SetCommonConsentForAll(Str consentState) override;
    bool SetPermissionsRequired(const Ref<PermissionsRequiredN>& permissions) override;
};

class ErrorNameStatics final : public lumora::service::DefaultFactory<AnalyticsServiceNativeErrorsExN>,
                               public IAnalyticsServiceNativeErrorsExNStatics {
public:
    std::string FunctionNotFoundError() override;
    std::string InternalError() override;
    std::string RegisterDataClassError() override;
    std::string CollectEventError() override;
    std::string SendEventError() override;
    std::string FailedToParseJSONError() override;
    std::string ValueNotInCFG() override;
    std::string InvalidCFGFlie() override;
    std::string FailToLoadCFFile() override;
    std::string NoUserConsent() override;
    std::string RegistryError() override;
    std::string InvalidAppSession() override;
    std::string InvalidFieldValues() override;
};

} // namespace TelemetryNativeSDK::detail
