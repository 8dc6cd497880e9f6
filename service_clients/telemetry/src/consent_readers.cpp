#include "consent_readers.h"

#include "service_envelope/numbers.h"

#include <optional>
#include <string>

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonObject;

std::optional<std::string> optionalText(const JsonObject& object, const char* name) {
    return object.HasKey(name) ? std::optional(object.GetNamedString(name)) : std::nullopt;
}

std::optional<bool> optionalFlag(const JsonObject& object, const char* name) {
    return object.HasKey(name) ? std::optional(object.GetNamedBoolean(name)) : std::nullopt;
}

using Permissions = ProcessingPermissionsN;
using Documents = AnalyticsDocumentsN;
using Storage = StorageRequirementsN;
using Required = PermissionsRequiredN;
using Common = CommonProcessingPermissionsN;

void readPermissions(const JsonObject& object, Permissions& record) {
    record.Marketing(object.GetNamedString("marketing"));
    record.Support(object.GetNamedString("support"));
    record.ProductEnhancement(object.GetNamedString("product_enhancement"));
    if (auto value = optionalText(object, "transfer_out_of_country"))
        record.TransferOutOfCountry(*value);
    if (auto value = optionalText(object, "strictly_necessary"))
        record.StrictlyNecessary(*value);
    if (auto value = optionalText(object, "advertisement"))
        record.Advertisement(*value);
    if (auto value = optionalText(object, "analytics"))
        record.Analytics(*value);
}

void readDocuments(const JsonObject& object, Documents& record) {
    record.PrivacyUrl(object.GetNamedString("privacyurl"));
    record.PrivacyVer(object.GetNamedString("privacyver"));
    record.TelemetryUrl(object.GetNamedString("telemetryurl"));
    record.TelemetryVer(object.GetNamedString("telemetryver"));
    record.WarrantyUrl(object.GetNamedString("warrantyurl"));
    record.WarrantyVer(object.GetNamedString("warrantyver"));
    if (auto value = optionalText(object, "storageurl"))
        record.StorageUrl(*value);
    if (auto value = optionalText(object, "storagever"))
        record.StorageVer(*value);
}

void readStorage(const JsonObject& object, Storage& record) {
    record.TransferOutOfCountryAllowed(object.GetNamedBoolean("transfer_out_of_country_allowed"));
    record.TransferOutOfCountryConsentRequired(object.GetNamedBoolean("transfer_out_of_country_consent_required"));
    record.InCountryStorageRequired(object.GetNamedBoolean("in_country_storage_required"));
    record.InCountryStorageAvailable(object.GetNamedBoolean("in_country_storage_available"));
}

void readRequired(const JsonObject& object, Required& record) {
    record.Marketing(object.GetNamedBoolean("marketing"));
    record.Support(object.GetNamedBoolean("support"));
    record.ProductEnhancement(object.GetNamedBoolean("product_enhancement"));
    if (auto value = optionalFlag(object, "advertisement"))
        record.Advertisement(*value);
    if (auto value = optionalFlag(object, "analytics"))
        record.Analytics(*value);
}

void readCommon(const JsonObject& object, Common& record) {
    if (auto value = optionalText(object, "transfer_out_of_country"))
        record.TransferOutOfCountry(*value);
    if (auto value = optionalText(object, "strictly_necessary"))
        record.StrictlyNecessary(*value);
    if (auto value = optionalText(object, "advertisement"))
        record.Advertisement(*value);
    if (auto value = optionalText(object, "analytics"))
        record.Analytics(*value);
}

} // namespace

void readConsent(const JsonObject& reply, AnalyticsConsentN& consent) {
    readPermissions(reply.GetNamedObject("processing_permissions"), *consent.ProcessingPermissions());
    consent.Managed(reply.GetNamedBoolean("managed"));
    if (auto value = optionalText(reply, "consent_id"))
        consent.ConsentId(*value);
    if (auto value = optionalText(reply, "consent_source"))
        consent.ConsentSource(*value);
    if (auto value = optionalText(reply, "country_code"))
        consent.CountryCode(*value);
    if (auto value = optionalText(reply, "device_serial_number"))
        consent.DeviceSerialNumber(*value);
    if (reply.HasKey("privacy_documents"))
        readDocuments(reply.GetNamedObject("privacy_documents"), *consent.PrivacyDocuments());
    if (auto value = optionalFlag(reply, "process_data"))
        consent.ProcessData(*value);
    if (auto value = optionalText(reply, "tenant"))
        consent.Tenant(*value);
    if (auto value = optionalText(reply, "timestamp"))
        consent.Timestamp(*value);
    if (auto value = optionalFlag(reply, "processing_is_possible"))
        consent.ProcessingIsPossible(*value);
    if (auto value = optionalFlag(reply, "processing_permission_is_unknown"))
        consent.ProcessingPermissionIsUnknown(*value);
    if (reply.HasKey("storage_requirement"))
        readStorage(reply.GetNamedObject("storage_requirement"), *consent.StorageRequirement());
    if (reply.HasKey("permission_required"))
        readRequired(reply.GetNamedObject("permission_required"), *consent.PermissionRequired());
    if (reply.HasKey("consent_framework"))
        consent.ConsentFramework(lumora::service::toInt32(reply.GetNamedNumber("consent_framework")));
    if (reply.HasKey("common_processing_permissions"))
        readCommon(reply.GetNamedObject("common_processing_permissions"), *consent.CommonProcessingPermissions());
}

void readDocumentLinks(const JsonObject& documents, AnalyticsDocumentsN& record) {
    record.PrivacyUrl(documents.GetNamedString("privacyurl"));
    record.WarrantyUrl(documents.GetNamedString("warrantyurl"));
    record.TelemetryUrl(documents.GetNamedString("telemetryurl"));
    if (auto value = optionalText(documents, "storageurl"))
        record.StorageUrl(*value);
}

void readStrictlyNecessaryInfo(const JsonObject& reply, AnalyticsStrictlyNecessaryInfo& record) {
    record.NecessaryNoticeVersion(reply.GetNamedString("NecessaryNoticeVersion"));
    record.NecessaryNoticeShown(reply.GetNamedString("NecessaryNoticeShown"));
    record.SerialNumber(reply.GetNamedString("SerialNumber"));
    record.BiosUUID(reply.GetNamedString("BiosUUID"));
    record.AppGUID(reply.GetNamedString("AppGUID"));
}

} // namespace TelemetryNativeSDK::detail
