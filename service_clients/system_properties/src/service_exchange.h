// One command to the system-properties service on the synchronous static road,
// and the service's error names.
#pragma once

#include "lumora/winrt/json.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {

// The list's first name belongs to code 0; the failing codes from 0x20000001
// take the names after it.
inline constexpr std::array<std::string_view, 10> kNames{"Success",
                                                         "FunctionNotFoundError",
                                                         "InternalError",
                                                         "FailedToParseJsonError",
                                                         "PackageNotInstalledError",
                                                         "ClientImpersonationFailedError",
                                                         "AppPackageEventNotSupportedError",
                                                         "AppPackageEventCommandNotSupportedError",
                                                         "FailedToPersistRequestError",
                                                         "DuplicateAppPackageEventError"};
inline constexpr std::int32_t kFailedToParseJsonError = 0x20000003;

inline constexpr std::string_view kEmptyRequest = "{}";

// Sends the command; a failing code throws its service error. Returns the reply text.
std::string sendCommand(std::int32_t code, std::string_view request);

// The reply as a JSON object, else "FailedToParseJsonError".
lumora::winrt::json::JsonObject replyOf(std::int32_t code, std::string_view request);

// The reply's object "result".
lumora::winrt::json::JsonObject resultOf(std::int32_t code, std::string_view request);

// 0 to 3 matched exactly, as they are; every other number gives `fallback`.
std::int32_t exactOr(double number, std::int32_t fallback);

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
