#include "process_control.h"

#include "launcher_client.h"
#include "lumora/winrt/json.h"
#include "service_envelope/numbers.h"
#include "service_envelope/object_count.h"
#include "service_envelope/rpc_access.h"

#include <vector>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

using lumora::service::makeObject;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

std::string processIdRequest(std::uint32_t processId) {
    JsonObject request;
    request.SetNamedValue("processId", JsonValue::CreateNumberValue(processId));
    return request.Stringify();
}

template <typename Result, typename Read>
void send(Result& result, std::int32_t code, const std::string& request, Read read) {
    exchange(result, code, request, lumora::service::ignoringProgress(), read);
}

} // namespace

IsProcessRunningResult isProcessRunning(std::uint32_t processId) {
    auto result = makeObject<LauncherIsProcessRunningResultEx>();
    send(*result, 8, processIdRequest(processId),
         [&](const JsonObject& reply) { result->IsRunning(reply.GetNamedBoolean("isRunning")); });
    return result;
}

WaitForProcessToExitResult waitForProcessToExit(std::uint32_t processId) {
    auto result = makeObject<LauncherWaitForProcessToExitResultEx>();
    send(*result, 9, processIdRequest(processId), [&](const JsonObject& reply) {
        result->ProcessExitCode(lumora::service::toInt32(reply.GetNamedNumber("processExitCode")));
    });
    return result;
}

KillProcessResult killProcess(std::uint32_t processId) {
    auto result = makeObject<LauncherKillProcessResultEx>();
    send(*result, 10, processIdRequest(processId), [&](const JsonObject& reply) {
        result->ProcessId(lumora::service::toUInt32(reply.GetNamedNumber("processId")));
    });
    return result;
}

KillAllProcessesWithNameResult killAllProcessesWithName(const std::string& processName) {
    auto result = makeObject<LauncherKillAllProcessesWithNameResultEx>();
    JsonObject request;
    request.SetNamedValue("processName", JsonValue::CreateStringValue(processName));
    send(*result, 11, request.Stringify(), [&](const JsonObject& reply) {
        auto array = reply.GetNamedArray("processIds");
        std::vector<std::int32_t> ids;
        ids.reserve(array.Size());
        for (std::size_t i = 0; i < array.Size(); ++i)
            ids.push_back(lumora::service::toInt32(array.GetNumberAt(i)));
        result->ProcessIds(std::make_shared<const std::vector<std::int32_t>>(std::move(ids)));
    });
    return result;
}

ProtectProcessResult protectProcess() {
    auto result = makeObject<LauncherProtectProcessResultEx>();
    send(*result, 12, "{}", [&](const JsonObject& reply) {
        result->ProcessId(lumora::service::toUInt32(reply.GetNamedNumber("processId")));
    });
    return result;
}

std::string getVersion() {
    auto info = JsonObject::TryParse(GetRpcClient()->GetInfo());
    return info ? info->GetNamedString("Version") : std::string();
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
