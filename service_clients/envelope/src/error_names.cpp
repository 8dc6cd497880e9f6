#include "service_envelope/error_names.h"

#include <stdexcept>

namespace lumora::service {

std::string serviceErrorText(std::int32_t code, std::span<const std::string_view> names) {
    // In 64 bits: no code is near the int32 limits here, but the sum must not wrap.
    std::int64_t index = std::int64_t{code} - firstServiceErrorCode;
    if (index >= 0 && index < static_cast<std::int64_t>(names.size()))
        return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(code);
}

void throwServiceError(std::int32_t code, std::span<const std::string_view> names) {
    throw std::runtime_error(serviceErrorText(code, names));
}

winrt::json::JsonObject parseReplyOrThrow(const std::string& reply, std::int32_t parseErrorCode,
                                          std::span<const std::string_view> names) {
    auto parsed = winrt::json::JsonObject::TryParse(reply);
    if (!parsed)
        throwServiceError(parseErrorCode, names);
    return std::move(*parsed);
}

} // namespace lumora::service
