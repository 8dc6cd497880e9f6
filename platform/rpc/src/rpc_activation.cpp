// The runtime class's factory: in the activation table while this library is
// loaded, and behind its activation-factory entry for the fall-back.
#include "rpc_client.h"

#include "lumora/winrt/activation.h"

#include <cstring>

namespace lumora::rpc::detail {
namespace {

class RpcClientFactory final : public winrt::ActivationFactory,
                               public TQRpcClient_Native::IRpcClientFactory,
                               public TQRpcClient_Native::IRpcClientStatics {
public:
    std::string runtimeClassName() const override { return TQRpcClient_Native::RpcClient::className; }

    std::shared_ptr<TQRpcClient_Native::IRpcClient> CreateWithEndpoint(const std::string& endpointName) override {
        return std::make_shared<RpcClientImpl>(endpointName);
    }

    winrt::AsyncOperation<std::int32_t>
    ExecuteCommandWithEndpointAsync(const std::string& endpointName, const std::string& serviceName,
                                    std::int32_t commandCode, const std::string& request,
                                    TQRpcClient_Native::ProgressCallback progress, std::string& reply) override {
        return executeAsync(endpointName, serviceName, commandCode, request, std::move(progress), reply);
    }

    std::int32_t ExecuteCommandWithEndpoint(const std::string& endpointName, const std::string& serviceName,
                                            std::int32_t commandCode, const std::string& request,
                                            std::string& reply) override {
        return executeSync(endpointName, CallKind::ExecuteCommandWithEndpoint, serviceName, commandCode, request, {},
                           reply);
    }
};

const std::shared_ptr<winrt::ActivationFactory>& factory() {
    static const std::shared_ptr<winrt::ActivationFactory> instance = std::make_shared<RpcClientFactory>();
    return instance;
}

const winrt::ActivationRegistration registration =
    winrt::registerActivationFactory(TQRpcClient_Native::RpcClient::className, factory());

} // namespace
} // namespace lumora::rpc::detail

extern "C" LUMORA_API std::int32_t DllGetActivationFactory(const char* className,
                                                           std::shared_ptr<lumora::winrt::ActivationFactory>* result) {
    namespace hresult = lumora::winrt::hresult;
    if (!className || !result)
        return hresult::invalidArgument;
    if (std::strcmp(className, TQRpcClient_Native::RpcClient::className) != 0)
        return hresult::classNotAvailable;
    *result = lumora::rpc::detail::factory();
    return hresult::ok;
}
