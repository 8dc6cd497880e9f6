#include "event_commands.h"

#include "environment_access.h"
#include "event_envelope.h"
#include "lumora/winrt/json.h"
#include "service_exchange.h"

#include <nlohmann/json.hpp>

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonArray;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

constexpr std::int32_t kRegisterCommand = 2;
constexpr std::int32_t kCollectCommand = 4;
constexpr std::int32_t kSendCommand = 8;

bool succeeded(const std::optional<ServiceReply>& reply) {
    return reply && reply->status == 0;
}

// The fields text goes into the array as it is, so it must be nothing but array
// content: zero or more JSON values separated by commas.
bool isArrayContent(const std::string& fields) {
    return nlohmann::json::accept("[" + fields + "]");
}

bool registerByToken(const SessionState& session, const AnalyticsDataClassN& dataClass) {
    if (!isArrayContent(dataClass.Fields()))
        return false;
    JsonObject payload;
    payload.SetNamedValue("name", JsonValue::CreateStringValue(dataClass.Name()));
    payload.SetNamedValue("id", JsonValue::CreateStringValue(dataClass.Id()));
    payload.SetNamedValue("version", JsonValue::CreateStringValue(dataClass.Version()));
    payload.SetNamedValue("fields", JsonArray());
    std::string text = payload.Stringify();
    const std::string fieldsStart = "\"fields\":[";
    text.insert(text.find(fieldsStart) + fieldsStart.size(), dataClass.Fields());
    return codeWithMark(sendTokenMessage(session, token::registerDataClass, text), token::success) == 0;
}

bool registerByJson(const SessionState& session, const AnalyticsDataClassN& dataClass) {
    JsonObject described;
    described.SetNamedValue("name", JsonValue::CreateStringValue(dataClass.Name()));
    described.SetNamedValue("id", JsonValue::CreateStringValue(dataClass.Id()));
    JsonObject request;
    request.SetNamedValue("data_class", described);
    return succeeded(sendJsonCommand(session, kRegisterCommand, request.Stringify()));
}

bool collectByToken(const SessionState& session, const std::string& eventText) {
    if (!session.analyticsClientConnected)
        return false;
    auto parsed = JsonObject::TryParse(eventText);
    if (!parsed || !parsed->HasKey("events"))
        return true; // nothing to send
    auto events = parsed->GetNamedArray("events").Stringify();
    auto envelope = eventEnvelope(session, environment(), events);
    return codeWithMark(sendTokenMessage(session, token::collectDataClass, envelope), token::eventSuccess) == 0;
}

} // namespace

bool registerDataClass(const AnalyticsDataClassN& dataClass) {
    auto session = currentSession();
    if (!session.started())
        return false;
    return session.useTokenForEvents ? registerByToken(session, dataClass) : registerByJson(session, dataClass);
}

bool collectEvent(const std::string& eventText) {
    auto session = currentSession();
    if (!session.started())
        return false;
    if (session.useTokenForEvents)
        return collectByToken(session, eventText);
    return succeeded(sendJsonCommand(session, kCollectCommand, eventText));
}

bool sendEvents() {
    auto session = currentSession();
    if (!session.started())
        return false;
    if (session.useTokenForEvents)
        return true;
    return succeeded(sendJsonCommand(session, kSendCommand, "{}"));
}

} // namespace TelemetryNativeSDK::detail
