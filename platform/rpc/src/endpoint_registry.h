// The process's installed endpoints, by name.
#pragma once

#include "lumora/rpc/endpoint.h"

#include <memory>
#include <string_view>

namespace lumora::rpc::detail {

std::shared_ptr<Endpoint> findEndpoint(std::string_view name);

std::chrono::milliseconds syncCallTimeout();

} // namespace lumora::rpc::detail
