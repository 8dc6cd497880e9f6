#include "consent_readers.h"

#include "service_envelope/numbers.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonObject;

template <typename Record> using TextSetter = void (Record::*)(std::string);
template <typename Record> using FlagSetter = void (Record::*)(bool);
template <typename Record> using Texts = std::initializer_list<std::pair<const char*, TextSetter<Record>>>;
template <typename Record> using Flags = std::initializer_list<std::pair<const char*, FlagSetter<Record>>>;

// Members that must be there: a missing one, or one of another type, throws.
template <typename Record> void requiredTexts(const JsonObject& object, Record& record, Texts<Record> members) {
    for (const auto& [name, set] : members)
        (record.*set)(object.GetNamedString(name));
}

template <typename Record> void requiredFlags(const JsonObject& object, Record& record, Flags<Record> members) {
    for (const auto& [name, set] : members)
        (record.*set)(object.GetNamedBoolean(name));
}

template <typename Record> void optionalTexts(const JsonObject& object, Record& record, Texts<Record> members) {
    for (const auto& [name, set] : members) {
        if (object.HasKey(name))
            (record.*set)(object.GetNamedString(name));
    }
}

template <typename Record> void optionalFlags(const JsonObject& object, Record& record, Flags<Record> members) {
    for (const auto& [name, set] : members) {
        if (object.HasKey(name))
            (record.*set)(object.GetNamedBoolean(name));
    }
}

using Permissions = ProcessingPermissionsN;
using Documents = AnalyticsDocumentsN;
using Storage = StorageRequirementsN;
using Required = PermissionsRequiredN;
using Common = CommonProcessingPermissionsN;
using Consent = AnalyticsConsentN;

void readPermissions(const JsonObject& object, Permissions& record) {
    requiredTexts<Permissions>(object, record,
                               {{"marketing", &Permissions::Marketing},
                                {"support", &Permissions::Support},
                                {"product_enhancement", &Permissions::ProductEnhancement}});
    optionalTexts<Permissions>(object, record,
                               {{"transfer_out_of_country", &Permissions::TransferOutOfCountry},
                                {"strictly_necessary", &Permissions::StrictlyNecessary},
                                {"advertisement", &Permissions::Advertisement},
                                {"analytics", &Permissions::Analytics}});
}

void readDocuments(const JsonObject& object, Documents& record) {
    requiredTexts<Documents>(object, record,
                             {{"privacyurl", &Documents::PrivacyUrl},
                              {"privacyver", &Documents::PrivacyVer},
                              {"telemetryurl", &Documents::TelemetryUrl},
                              {"telemetryver", &Documents::TelemetryVer},
                              {"warrantyurl", &Documents::WarrantyUrl},
                              {"warrantyver", &Documents::WarrantyVer}});
    optionalTexts<Documents>(object, record,
                             {{"storageurl", &Documents::StorageUrl}, {"storagever", &Documents::StorageVer}});
}

void readStorage(const JsonObject& object, Storage& record) {
    requiredFlags<Storage>(object, record,
                           {{"transfer_out_of_country_allowed", &Storage::TransferOutOfCountryAllowed},
                            {"transfer_out_of_country_consent_required", &Storage::TransferOutOfCountryConsentRequired},
                            {"in_country_storage_required", &Storage::InCountryStorageRequired},
                            {"in_country_storage_available", &Storage::InCountryStorageAvailable}});
}

void readRequired(const JsonObject& object, Required& record) {
    requiredFlags<Required>(object, record,
                            {{"marketing", &Required::Marketing},
                             {"support", &Required::Support},
                             {"product_enhancement", &Required::ProductEnhancement}});
    optionalFlags<Required>(object, record,
                            {{"advertisement", &Required::Advertisement}, {"analytics", &Required::Analytics}});
}

void readCommon(const JsonObject& object, Common& record) {
    optionalTexts<Common>(object, record,
                          {{"transfer_out_of_country", &Common::TransferOutOfCountry},
                           {"strictly_necessary", &Common::StrictlyNecessary},
                           {"advertisement", &Common::Advertisement},
                           {"analytics", &Common::Analytics}});
}

} // namespace

void readConsent(const JsonObject& reply, AnalyticsConsentN& consent) {
    readPermissions(reply.GetNamedObject("processing_permissions"), *consent.ProcessingPermissions());
    consent.Managed(reply.GetNamedBoolean("managed"));
    optionalTexts<Consent>(reply, consent,
                           {{"consent_id", &Consent::ConsentId},
                            {"consent_source", &Consent::ConsentSource},
                            {"country_code", &Consent::CountryCode},
                            {"device_serial_number", &Consent::DeviceSerialNumber}});
    if (reply.HasKey("privacy_documents"))
        readDocuments(reply.GetNamedObject("privacy_documents"), *consent.PrivacyDocuments());
    optionalFlags<Consent>(reply, consent, {{"process_data", &Consent::ProcessData}});
    optionalTexts<Consent>(reply, consent, {{"tenant", &Consent::Tenant}, {"timestamp", &Consent::Timestamp}});
    optionalFlags<Consent>(reply, consent,
                           {{"processing_is_possible", &Consent::ProcessingIsPossible},
                            {"processing_permission_is_unknown", &Consent::ProcessingPermissionIsUnknown}});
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
    requiredTexts<Documents>(documents, record,
                             {{"privacyurl", &Documents::PrivacyUrl},
                              {"warrantyurl", &Documents::WarrantyUrl},
                              {"telemetryurl", &Documents::TelemetryUrl}});
    optionalTexts<Documents>(documents, record, {{"storageurl", &Documents::StorageUrl}});
}

void readStrictlyNecessaryInfo(const JsonObject& reply, AnalyticsStrictlyNecessaryInfo& record) {
    using Info = AnalyticsStrictlyNecessaryInfo;
    requiredTexts<Info>(reply, record,
                        {{"NecessaryNoticeVersion", &Info::NecessaryNoticeVersion},
                         {"NecessaryNoticeShown", &Info::NecessaryNoticeShown},
                         {"SerialNumber", &Info::SerialNumber},
                         {"BiosUUID", &Info::BiosUUID},
                         {"AppGUID", &Info::AppGUID}});
}

} // namespace TelemetryNativeSDK::detail
