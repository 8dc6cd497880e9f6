// How every service client reaches the RPC client class: by activation of its
// name, so an activation failure reaches the caller as that error.
#pragma once

#include "lumora/rpc/rpc_client.h"

#include <memory>

namespace lumora::service {

std::shared_ptr<TQRpcClient_Native::IRpcClientFactory> rpcClientFactory();
std::shared_ptr<TQRpcClient_Native::IRpcClientStatics> rpcClientStatics();

// The callback passed with commands whose progress nobody reads.
TQRpcClient_Native::ProgressCallback ignoringProgress();

} // namespace lumora::service
