#include "service_envelope/rpc_access.h"

#include "lumora/winrt/activation.h"

namespace lumora::service {

std::shared_ptr<TQRpcClient_Native::IRpcClientFactory> rpcClientFactory() {
    return winrt::getActivationFactory<TQRpcClient_Native::IRpcClientFactory>(TQRpcClient_Native::RpcClient::className);
}

std::shared_ptr<TQRpcClient_Native::IRpcClientStatics> rpcClientStatics() {
    return winrt::getActivationFactory<TQRpcClient_Native::IRpcClientStatics>(TQRpcClient_Native::RpcClient::className);
}

TQRpcClient_Native::ProgressCallback ignoringProgress() {
    return [](const std::string&) {};
}

} // namespace lumora::service
