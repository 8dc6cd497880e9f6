// The two roads to the analytics service: JSON commands on the system client and
// token messages on the analytics client, plus the service's error names.
#pragma once

#include "session_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TelemetryNativeSDK::detail {

inline constexpr const char* kSystemEndpoint = "TQSysInfoRpcEndpoint";
inline constexpr const char* kAnalyticsEndpoint = "TQAnalyticsRpcEndpoint";
inline constexpr const char* kJsonService = "AnalyticsService";
inline constexpr const char* kVersionService = "SystemPropertiesService";
inline constexpr const char* kTokenService = "TA";

namespace token {
inline constexpr std::string_view connectApp = "::CONNECT_APP::";
inline constexpr std::string_view ack = "::ACK::";
inline constexpr std::string_view registerDataClass = "::REGISTER_DATACLASS::";
inline constexpr std::string_view collectDataClass = "::COLLECT_DATACLASS::";
inline constexpr std::string_view success = "::SUCCESS::";
inline constexpr std::string_view eventSuccess = "::SUCCESS";
inline constexpr std::string_view getConsent = "::GET_CONSENT::";
inline constexpr std::string_view consentRecord = "::CONSENT_RECORD::";
inline constexpr std::string_view setConsent = "::SET_CONSENT::";
inline constexpr std::string_view getPrivacyDocuments = "::GET_PRIVACY_DOCUMENTS::";
inline constexpr std::string_view privacyDocuments = "::PRIVACY_DOCUMENTS::";
} // namespace token

inline constexpr std::array<std::string_view, 13> kErrorNames{
    "FunctionNotFoundError",  "InternalError",     "RegisterDataClassError", "CollectEventError", "SendEventError",
    "FailedToParseJSONError", "ValueNotInCFG",     "InvalidCFGFlie",         "FailToLoadCFFile",  "NoUserConsent",
    "RegistryError",          "InvalidAppSession", "InvalidFieldValues"};
inline constexpr std::int32_t kInvalidFieldValues = 0x2000000D;

// Throws the code through the error scheme: its list name, else its decimal text.
[[noreturn]] void throwAnalyticsError(std::int32_t code);

struct ServiceReply {
    std::int32_t status = 0;
    std::string text;
};

// Sends a JSON command to "AnalyticsService"; nothing when the session has no
// system client.
std::optional<ServiceReply> sendJsonCommand(const SessionState& session, std::int32_t code, const std::string& request);

// A token exchange: the request is the app name, the token and the payload. Code
// -1 when the analytics client is not connected (nothing sent), else the status;
// the reply is kept only with status 0.
ServiceReply sendTokenMessage(const SessionState& session, std::string_view token, std::string_view payload);

// The exchange's code with the reply test "holds `mark` somewhere": the status if
// not 0, else 0 with the mark and -1 without.
std::int32_t codeWithMark(const ServiceReply& reply, std::string_view mark);

// The text after the first `mark` of a status-0 reply; nothing otherwise.
std::optional<std::string> textAfter(const ServiceReply& reply, std::string_view mark);

} // namespace TelemetryNativeSDK::detail
