#include "service_exchange.h"

#include "service_envelope/error_names.h"
#include "service_envelope/rpc_access.h"

#include <span>

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {
namespace {

constexpr const char* kEndpoint = "TQSysInfoRpcEndpoint";
constexpr const char* kService = "SystemPropertiesService";

// The names of the failing codes only.
constexpr std::span<const std::string_view> failureNames() {
    return std::span<const std::string_view>(kNames).subspan(1);
}

} // namespace

std::string sendCommand(std::int32_t code, std::string_view request) {
    std::string reply;
    std::int32_t status = lumora::service::executeWithEndpoint(kEndpoint, kService, code, std::string(request), reply);
    if (status != 0)
        lumora::service::throwServiceError(status, failureNames());
    return reply;
}

lumora::winrt::json::JsonObject replyOf(std::int32_t code, std::string_view request) {
    return lumora::service::parseReplyOrThrow(sendCommand(code, request), kFailedToParseJsonError, failureNames());
}

lumora::winrt::json::JsonObject resultOf(std::int32_t code, std::string_view request) {
    return replyOf(code, request).GetNamedObject("result");
}

std::int32_t exactOr(double number, std::int32_t fallback) {
    for (std::int32_t value = 0; value <= 3; ++value) {
        if (number == value)
            return value;
    }
    return fallback;
}

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
