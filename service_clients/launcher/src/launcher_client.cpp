#include "launcher_client.h"

#include "service_envelope/rpc_access.h"

#include <mutex>
#include <stdexcept>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

constexpr const char* kEndpoint = "TQAppHelperRpcEndpoint";
constexpr const char* kService = "LauncherService";

struct SharedClient {
    std::mutex mutex;
    std::shared_ptr<TQRpcClient_Native::IRpcClient> client;
};

// Never destroyed: the client lives as long as the component, and the component
// is never unloaded before the process ends.
SharedClient& shared() {
    static auto* instance = new SharedClient;
    return *instance;
}

} // namespace

std::shared_ptr<TQRpcClient_Native::IRpcClient> GetRpcClient() {
    auto& holder = shared();
    std::lock_guard lock(holder.mutex);
    if (!holder.client) {
        holder.client = lumora::service::rpcClientFactory()->CreateWithEndpoint(kEndpoint);
        if (!holder.client)
            throw std::invalid_argument("Unable to get Rpc Client");
        if (holder.client->Connect() != 0)
            throw std::invalid_argument("Unable to get connect to Rpc endpoint");
    }
    return holder.client;
}

CommandReply sendCommand(std::int32_t code, const std::string& request,
                         const TQRpcClient_Native::ProgressCallback& progress) {
    // Outside the client lock: commands may run side by side on the one client.
    auto client = GetRpcClient();
    CommandReply reply;
    reply.status = static_cast<std::uint32_t>(client->ExecuteCommand(kService, code, request, progress, reply.text));
    return reply;
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
