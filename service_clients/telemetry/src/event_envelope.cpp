#include "event_envelope.h"

#include "lumora/winrt/json.h"

#include <cstdio>

namespace TelemetryNativeSDK::detail {
namespace {

std::string quoted(const std::string& text) {
    return lumora::winrt::json::JsonValue::CreateStringValue(text).Stringify();
}

std::string member(const char* name, const std::string& quotedValue) {
    return std::string("\"") + name + "\":" + quotedValue;
}

std::string dateTime(const std::tm& local) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

} // namespace

std::string eventEnvelope(const SessionState& session, const AnalyticsEnvironment& environment,
                          const std::string& eventsArray) {
    auto elapsed = environment.millisecondsSinceStart() - session.startMilliseconds;
    auto seconds = static_cast<std::uint32_t>(elapsed / 1000);
    std::string text = "{\"events\":[{\"appsession\":{";
    text += member("V", quoted("2.0")) + ",";
    text += member("DT", quoted(dateTime(environment.localTime()))) + ",";
    text += member("1", quoted(session.appName)) + ",";
    text += member("2", quoted(session.appVersion)) + ",";
    text += member("3", quoted(session.sessionId)) + ",";
    text += member("4", std::to_string(seconds)) + ",";
    text += member("5", quoted(session.userId)) + ",";
    text += member("6", quoted(environment.osVersion())) + ",";
    text += member("7", quoted("Production")) + ",";
    text += member("8", quoted("User"));
    text += "},\"data\":" + eventsArray + "}]}";
    return text;
}

} // namespace TelemetryNativeSDK::detail
