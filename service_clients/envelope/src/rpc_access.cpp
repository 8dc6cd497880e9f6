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

winrt::AsyncOperation<std::int32_t> executeWithEndpointAsync(const std::string& endpoint, const std::string& service,
                                                             std::int32_t code, const std::string& request,
                                                             std::string& reply) {
    return rpcClientStatics()->ExecuteCommandWithEndpointAsync(endpoint, service, code, request, ignoringProgress(),
                                                               reply);
}

std::int32_t executeWithEndpoint(const std::string& endpoint, const std::string& service, std::int32_t code,
                                 const std::string& request, std::string& reply) {
    return rpcClientStatics()->ExecuteCommandWithEndpoint(endpoint, service, code, request, reply);
}

} // namespace lumora::service
