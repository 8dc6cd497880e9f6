#include "telemetry_native_sdk/records.h"
#include "service_envelope/object_count.h"

namespace TelemetryNativeSDK {

AnalyticsConsentN::AnalyticsConsentN()
    : PrivacyDocuments_(lumora::service::makeObject<AnalyticsDocumentsN>()),
      ProcessingPermissions_(lumora::service::makeObject<ProcessingPermissionsN>()),
      StorageRequirement_(lumora::service::makeObject<StorageRequirementsN>()),
      PermissionRequired_(lumora::service::makeObject<PermissionsRequiredN>()),
      CommonProcessingPermissions_(lumora::service::makeObject<CommonProcessingPermissionsN>()) {}

} // namespace TelemetryNativeSDK
