// The error scheme of the services with an error-name list: code 0x20000001 is
// the first name of the list, 0x20000002 the second, and so on.
#pragma once

#include "lumora/winrt/json.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumora::service {

inline constexpr std::int32_t firstServiceErrorCode = 0x20000001;

// The list's name for `code`, else the code as signed decimal text ("-1", "0").
std::string serviceErrorText(std::int32_t code, std::span<const std::string_view> names);

// Throws std::runtime_error with serviceErrorText(code, names) as its message.
[[noreturn]] void throwServiceError(std::int32_t code, std::span<const std::string_view> names);

// The reply as a JSON object; a text that is not one throws the service error
// `parseErrorCode` of `names`.
winrt::json::JsonObject parseReplyOrThrow(const std::string& reply, std::int32_t parseErrorCode,
                                          std::span<const std::string_view> names);

} // namespace lumora::service
