#include "consent_commands.h"

#include "consent_readers.h"
#include "lumora/winrt/json.h"
#include "service_envelope/object_count.h"
#include "service_exchange.h"

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::service::makeObject;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

constexpr std::int32_t kGetConsentCommand = 16;
constexpr std::int32_t kSetConsentCommand = 32;
constexpr std::int32_t kGetDocumentsCommand = 64;
constexpr std::int32_t kSetPermissionsRequiredCommand = 128;
constexpr std::int32_t kGetStrictlyNecessaryCommand = 256;
constexpr std::int32_t kSetStrictlyNecessaryCommand = 1024;
constexpr std::int32_t kSetCommonPermissionsCommand = 2048;

void setText(JsonObject& object, const char* name, const std::string& value) {
    object.SetNamedValue(name, JsonValue::CreateStringValue(value));
}

void setFlag(JsonObject& object, const char* name, bool value) {
    object.SetNamedValue(name, JsonValue::CreateBooleanValue(value));
}

bool isConsentState(const std::string& state) {
    return state == consentAccepted || state == consentRejected || state == consentUnknown;
}

// A command whose reply is not read: true on status 0.
bool sendSetting(const SessionState& session, std::int32_t code, const JsonObject& request) {
    auto reply = sendJsonCommand(session, code, request.Stringify());
    return reply && reply->status == 0;
}

// A member object together with the session's app name as "consent_source".
JsonObject withConsentSource(const SessionState& session, const char* name, const JsonObject& object) {
    JsonObject request;
    request.SetNamedValue(name, object);
    setText(request, "consent_source", session.appName);
    return request;
}

std::string consentReplyText(const SessionState& session) {
    if (session.useTokenForConsent)
        return textAfter(sendTokenMessage(session, token::getConsent, ""), token::consentRecord).value_or("");
    // The reply is read whatever the status.
    auto reply = sendJsonCommand(session, kGetConsentCommand, "{}");
    return reply ? reply->text : std::string();
}

bool transferNeedsConsent() {
    auto current = getConsent();
    auto storage = current->StorageRequirement();
    return storage && storage->TransferOutOfCountryConsentRequired();
}

// One consent state for a set of purposes: a new record of all "Unknown" gets the
// state for the purposes `choose` sets, and for the transfer out of the country
// when the service wants consent for it; `send` delivers it.
template <typename Permissions, typename Choose, typename Send>
bool setForAll(const std::string& consentState, Choose choose, Send send) {
    if (!currentSession().started() || !isConsentState(consentState))
        return false;
    auto permissions = makeObject<Permissions>();
    choose(*permissions);
    if (transferNeedsConsent())
        permissions->TransferOutOfCountry(consentState);
    return send(*permissions);
}

} // namespace

std::shared_ptr<AnalyticsConsentN> getConsent() {
    auto consent = makeObject<AnalyticsConsentN>();
    auto session = currentSession();
    if (!session.started())
        return consent;
    if (auto reply = JsonObject::TryParse(consentReplyText(session)))
        readConsent(*reply, *consent);
    return consent;
}

bool setConsent(const ProcessingPermissionsN& permissions) {
    auto session = currentSession();
    if (!session.started())
        return false;
    JsonObject chosen;
    setText(chosen, "marketing", permissions.Marketing());
    setText(chosen, "support", permissions.Support());
    setText(chosen, "product_enhancement", permissions.ProductEnhancement());
    setText(chosen, "transfer_out_of_country", permissions.TransferOutOfCountry());
    setText(chosen, "strictly_necessary", permissions.StrictlyNecessary());
    if (session.useTokenForConsent)
        return codeWithMark(sendTokenMessage(session, token::setConsent, chosen.Stringify()), token::success) == 0;
    return sendSetting(session, kSetConsentCommand, withConsentSource(session, "processing_permissions", chosen));
}

bool setConsentForAll(const std::string& consentState) {
    return setForAll<ProcessingPermissionsN>(
        consentState,
        [&](ProcessingPermissionsN& permissions) {
            permissions.Marketing(consentState);
            permissions.ProductEnhancement(consentState);
            permissions.Support(consentState);
        },
        [](const ProcessingPermissionsN& permissions) { return setConsent(permissions); });
}

bool setCommonProcessingPermissions(const CommonProcessingPermissionsN& permissions) {
    auto session = currentSession();
    if (!session.started())
        return false;
    JsonObject chosen;
    setText(chosen, "transfer_out_of_country", permissions.TransferOutOfCountry());
    setText(chosen, "strictly_necessary", permissions.StrictlyNecessary());
    setText(chosen, "advertisement", permissions.Advertisement());
    setText(chosen, "analytics", permissions.Analytics());
    return sendSetting(session, kSetCommonPermissionsCommand,
                       withConsentSource(session, "common_processing_permissions", chosen));
}

bool setCommonConsentForAll(const std::string& consentState) {
    return setForAll<CommonProcessingPermissionsN>(
        consentState,
        [&](CommonProcessingPermissionsN& permissions) {
            permissions.Advertisement(consentState);
            permissions.Analytics(consentState);
        },
        [](const CommonProcessingPermissionsN& permissions) { return setCommonProcessingPermissions(permissions); });
}

bool setPermissionsRequired(const PermissionsRequiredN& permissions) {
    auto session = currentSession();
    if (!session.started())
        return false;
    JsonObject required;
    setFlag(required, "marketing", permissions.Marketing());
    setFlag(required, "support", permissions.Support());
    setFlag(required, "product_enhancement", permissions.ProductEnhancement());
    setFlag(required, "advertisement", permissions.Advertisement());
    setFlag(required, "analytics", permissions.Analytics());
    return sendSetting(session, kSetPermissionsRequiredCommand,
                       withConsentSource(session, "permission_required", required));
}

std::shared_ptr<AnalyticsDocumentsN> getPrivacyDocuments() {
    auto documents = makeObject<AnalyticsDocumentsN>();
    auto session = currentSession();
    if (!session.started())
        return documents;
    if (session.useTokenForConsent) {
        auto text = textAfter(sendTokenMessage(session, token::getPrivacyDocuments, ""), token::privacyDocuments);
        if (auto reply = JsonObject::TryParse(text.value_or("")))
            readDocumentLinks(*reply, *documents);
        return documents;
    }
    auto reply = sendJsonCommand(session, kGetDocumentsCommand, "{}");
    if (reply && reply->status == 0) {
        if (auto parsed = JsonObject::TryParse(reply->text))
            readDocumentLinks(parsed->GetNamedObject("processing_documents"), *documents);
    }
    return documents;
}

std::shared_ptr<AnalyticsStrictlyNecessaryInfo> getStrictlyNecessaryInfo() {
    auto information = makeObject<AnalyticsStrictlyNecessaryInfo>();
    // No session check: only a system client is needed, which the first start makes.
    auto reply = sendJsonCommand(currentSession(), kGetStrictlyNecessaryCommand, "{}");
    if (reply && reply->status == 0) {
        if (auto parsed = JsonObject::TryParse(reply->text))
            readStrictlyNecessaryInfo(*parsed, *information);
    }
    return information;
}

bool setStrictlyNecessaryInfo(const AnalyticsStrictlyNecessaryInfo& information) {
    auto session = currentSession();
    if (!session.started())
        return false;
    JsonObject request;
    setText(request, "NecessaryNoticeVersion", information.NecessaryNoticeVersion());
    setText(request, "NecessaryNoticeShown", information.NecessaryNoticeShown());
    setText(request, "SerialNumber", information.SerialNumber());
    setText(request, "BiosUUID", information.BiosUUID());
    setText(request, "AppGUID", information.AppGUID());
    return sendSetting(session, kSetStrictlyNecessaryCommand, request);
}

} // namespace TelemetryNativeSDK::detail
