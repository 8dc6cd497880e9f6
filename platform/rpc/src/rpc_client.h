// The RPC client bound to one endpoint, and the command road shared with the
// statics. The endpoint is looked up by name on every call.
#pragma once

#include "lumora/rpc/endpoint.h"
#include "lumora/rpc/rpc_client.h"

#include <string>

namespace lumora::rpc::detail {

std::int32_t executeSync(const std::string& endpoint, CallKind kind, const std::string& service, std::int32_t code,
                         const std::string& request, const TQRpcClient_Native::ProgressCallback& progress,
                         std::string& reply);

winrt::AsyncOperation<std::int32_t> executeAsync(const std::string& endpoint, const std::string& service,
                                                 std::int32_t code, const std::string& request,
                                                 TQRpcClient_Native::ProgressCallback progress, std::string& reply);

class RpcClientImpl final : public TQRpcClient_Native::IRpcClient {
public:
    explicit RpcClientImpl(std::string endpoint) : endpoint_(std::move(endpoint)) {}

    std::string runtimeClassName() const override { return TQRpcClient_Native::RpcClient::className; }
    std::string GetInfo() override;
    std::int32_t Connect() override;
    std::int32_t Disconnect() override;
    std::int32_t ExecuteCommand(const std::string& serviceName, std::int32_t commandCode, const std::string& request,
                                const TQRpcClient_Native::ProgressCallback& progress, std::string& reply) override;
    std::int32_t ExecuteCommandNoProgress(const std::string& serviceName, std::int32_t commandCode,
                                          const std::string& request, std::string& reply) override;

private:
    std::string endpoint_;
};

} // namespace lumora::rpc::detail
