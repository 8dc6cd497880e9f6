// The RPC client as the service clients reach it: through activation.
#pragma once

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/activation.h"

#include <memory>
#include <string>

namespace rpc_test {

inline std::shared_ptr<TQRpcClient_Native::IRpcClient> client(const std::string& endpoint) {
    using namespace TQRpcClient_Native;
    return lumora::winrt::getActivationFactory<IRpcClientFactory>(RpcClient::className)->CreateWithEndpoint(endpoint);
}

inline std::shared_ptr<TQRpcClient_Native::IRpcClientStatics> statics() {
    using namespace TQRpcClient_Native;
    return lumora::winrt::getActivationFactory<IRpcClientStatics>(RpcClient::className);
}

} // namespace rpc_test
