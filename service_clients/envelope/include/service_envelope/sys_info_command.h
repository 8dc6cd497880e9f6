// A command to one of the services behind the system-information endpoint (registry,
// NT services, file system, system properties): a JSON request, a reply text.
#pragma once

#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/json.h"

#include <cstdint>
#include <string>

namespace lumora::service {

inline constexpr const char* kSysInfoEndpoint = "TQSysInfoRpcEndpoint";

// A request that holds one string member.
winrt::json::JsonObject stringRequest(const std::string& name, const std::string& value);

// One command to `service` at the system-information endpoint, on the statics'
// asynchronous road. `reply` must live until the operation finishes.
winrt::AsyncOperation<std::int32_t> sendToSysInfo(const std::string& service, std::int32_t code,
                                                  const winrt::json::JsonObject& request, std::string& reply);

} // namespace lumora::service
