// How every service client reaches the RPC client class: by activation of its
// name, so an activation failure reaches the caller as that error.
#pragma once

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/async_operation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumora::service {

std::shared_ptr<TQRpcClient_Native::IRpcClientFactory> rpcClientFactory();
std::shared_ptr<TQRpcClient_Native::IRpcClientStatics> rpcClientStatics();

// The callback passed with commands whose progress nobody reads.
TQRpcClient_Native::ProgressCallback ignoringProgress();

// One command on the statics' asynchronous road, with a new callback that ignores
// its progress. `reply` must live until the operation finishes.
winrt::AsyncOperation<std::int32_t> executeWithEndpointAsync(const std::string& endpoint, const std::string& service,
                                                             std::int32_t code, const std::string& request,
                                                             std::string& reply);

// One command on the statics' synchronous road; returns the service status.
std::int32_t executeWithEndpoint(const std::string& endpoint, const std::string& service, std::int32_t code,
                                 const std::string& request, std::string& reply);

} // namespace lumora::service
