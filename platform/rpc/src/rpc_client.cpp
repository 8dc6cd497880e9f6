#include "rpc_client.h"

#include "endpoint_registry.h"
#include "pending_call.h"

namespace lumora::rpc::detail {

std::int32_t executeSync(const std::string& endpoint, CallKind kind, const std::string& service, std::int32_t code,
                         const std::string& request, const TQRpcClient_Native::ProgressCallback& progress,
                         std::string& reply) {
    auto target = findEndpoint(endpoint);
    if (!target)
        return TQRpcClient_Native::statusCannotConnect;
    auto call = std::make_shared<SyncCall>(progress);
    target->execute(Call{kind, service, code, request, static_cast<bool>(progress)}, Responder(call));
    return call->wait(syncCallTimeout(), endpoint, reply);
}

winrt::AsyncOperation<std::int32_t> executeAsync(const std::string& endpoint, const std::string& service,
                                                 std::int32_t code, const std::string& request,
                                                 TQRpcClient_Native::ProgressCallback progress, std::string& reply) {
    auto target = findEndpoint(endpoint);
    if (!target)
        return winrt::AsyncOperation<std::int32_t>::fromValue(TQRpcClient_Native::statusCannotConnect);
    bool hasProgress = static_cast<bool>(progress);
    auto call = std::make_shared<AsyncCall>(std::move(progress), reply);
    auto operation = call->operation();
    target->execute(Call{CallKind::ExecuteCommandWithEndpointAsync, service, code, request, hasProgress},
                    Responder(call));
    return operation;
}

std::string RpcClientImpl::GetInfo() {
    if (auto target = findEndpoint(endpoint_)) {
        if (auto info = target->clientInfo())
            return *info;
    }
    return std::string(R"({"Version":")") + LUMORA_RPC_VERSION + "\"}";
}

std::int32_t RpcClientImpl::Connect() {
    auto target = findEndpoint(endpoint_);
    return target ? target->connect() : TQRpcClient_Native::statusCannotConnect;
}

std::int32_t RpcClientImpl::Disconnect() {
    auto target = findEndpoint(endpoint_);
    return target ? target->disconnect() : 0;
}

std::int32_t RpcClientImpl::ExecuteCommand(const std::string& serviceName, std::int32_t commandCode,
                                           const std::string& request,
                                           const TQRpcClient_Native::ProgressCallback& progress, std::string& reply) {
    return executeSync(endpoint_, CallKind::ExecuteCommand, serviceName, commandCode, request, progress, reply);
}

std::int32_t RpcClientImpl::ExecuteCommandNoProgress(const std::string& serviceName, std::int32_t commandCode,
                                                     const std::string& request, std::string& reply) {
    return executeSync(endpoint_, CallKind::ExecuteCommandNoProgress, serviceName, commandCode, request, {}, reply);
}

} // namespace lumora::rpc::detail
