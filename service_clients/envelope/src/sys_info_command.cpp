#include "service_envelope/sys_info_command.h"

#include "service_envelope/rpc_access.h"

namespace lumora::service {

winrt::json::JsonObject stringRequest(const std::string& name, const std::string& value) {
    winrt::json::JsonObject request;
    request.SetNamedValue(name, winrt::json::JsonValue::CreateStringValue(value));
    return request;
}

winrt::AsyncOperation<std::int32_t> sendToSysInfo(const std::string& service, std::int32_t code,
                                                  const winrt::json::JsonObject& request, std::string& reply) {
    return executeWithEndpointAsync(kSysInfoEndpoint, service, code, request.Stringify(), reply);
}

} // namespace lumora::service
