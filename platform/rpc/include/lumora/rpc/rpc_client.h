// The RPC client runtime class "TQRpcClient_Native.RpcClient" as the service
// clients see it: created through its factory with an endpoint name, or used
// through its statics. Reached by activation; see lumora/winrt/activation.h.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace TQRpcClient_Native {

// Progress texts of a running command. May be empty: then progress is dropped.
using ProgressCallback = std::function<void(const std::string& progress)>;

struct RpcClient {
    static constexpr const char* className = "TQRpcClient_Native.RpcClient";
};

// Status and connection state when the endpoint cannot be reached (no service
// listens there); commands then carry no reply.
inline constexpr std::int32_t statusCannotConnect = lumora::winrt::hresult::rpcServerUnavailable;

class LUMORA_API IRpcClient : public lumora::winrt::Inspectable {
public:
    // JSON text with the string member "Version".
    virtual std::string GetInfo() = 0;
    // 0 when the endpoint accepts the connection.
    virtual std::int32_t Connect() = 0;
    virtual std::int32_t Disconnect() = 0;
    // Returns once the service has answered, with its status; `reply` receives the
    // reply text. A failing call throws lumora::winrt::Error.
    virtual std::int32_t ExecuteCommand(const std::string& serviceName, std::int32_t commandCode,
                                        const std::string& request, const ProgressCallback& progress,
                                        std::string& reply) = 0;
    virtual std::int32_t ExecuteCommandNoProgress(const std::string& serviceName, std::int32_t commandCode,
                                                  const std::string& request, std::string& reply) = 0;
};

class LUMORA_API IRpcClientFactory {
public:
    virtual ~IRpcClientFactory() = default;
    virtual std::shared_ptr<IRpcClient> CreateWithEndpoint(const std::string& endpointName) = 0;
};

class LUMORA_API IRpcClientStatics {
public:
    virtual ~IRpcClientStatics() = default;
    // Returns at once; the operation yields the status when the service answers,
    // after `reply` has received the reply text, so `reply` must live until then.
    // The call itself runs on even if the operation is asked to cancel.
    virtual lumora::winrt::AsyncOperation<std::int32_t>
    ExecuteCommandWithEndpointAsync(const std::string& endpointName, const std::string& serviceName,
                                    std::int32_t commandCode, const std::string& request, ProgressCallback progress,
                                    std::string& reply) = 0;
    // Returns once the service has answered, with its status; `reply` receives the
    // reply text. Bounded by the synchronous call limit (setSyncCallTimeout); a
    // failing call throws lumora::winrt::Error.
    virtual std::int32_t ExecuteCommandWithEndpoint(const std::string& endpointName, const std::string& serviceName,
                                                    std::int32_t commandCode, const std::string& request,
                                                    std::string& reply) = 0;
};

} // namespace TQRpcClient_Native
