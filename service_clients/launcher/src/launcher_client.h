// The launcher's one RPC client, shared by all commands, and the exchange of one
// command through it.
#pragma once

#include "lumora/rpc/rpc_client.h"
#include "lumora/winrt/json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

// Created and connected on first use, then kept for good, also when the connection
// check failed. Throws std::invalid_argument "Unable to get Rpc Client" or "Unable
// to get connect to Rpc endpoint"; activation and creation errors propagate.
std::shared_ptr<TQRpcClient_Native::IRpcClient> GetRpcClient();

struct CommandReply {
    std::uint32_t status = 0;
    std::string text;
};

// Sends one command to the launcher service on the calling thread.
CommandReply sendCommand(std::int32_t code, const std::string& request,
                         const TQRpcClient_Native::ProgressCallback& progress);

// Sends the command and stores its Status; on status 0 stores the reply text as
// ResultMessage and, if the reply is a JSON object, hands its object "result" to
// `read` (a missing "result" throws the JSON layer's error).
template <typename Result, typename Read>
void exchange(Result& result, std::int32_t code, const std::string& request,
              const TQRpcClient_Native::ProgressCallback& progress, Read read) {
    auto reply = sendCommand(code, request, progress);
    result.Status(reply.status);
    if (reply.status != 0)
        return;
    result.ResultMessage(reply.text);
    if (auto parsed = lumora::winrt::json::JsonObject::TryParse(reply.text))
        read(parsed->GetNamedObject("result"));
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
