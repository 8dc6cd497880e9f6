#include "launch_commands.h"

#include "launcher_client.h"
#include "launcher_requests.h"
#include "service_envelope/numbers.h"
#include "service_envelope/object_count.h"
#include "service_envelope/rpc_access.h"
#include "system_directory.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {
namespace {

using lumora::service::toUInt32;

constexpr std::int32_t kRegSvr32Code = 28;

struct Codes {
    std::int32_t normal;
    std::int32_t alternate;
};

CreateProcessResult sendLaunch(std::int32_t code, const std::string& request,
                               const TQRpcClient_Native::ProgressCallback& progress) {
    auto result = lumora::service::makeObject<LauncherCreateProcessResultEx>();
    exchange(*result, code, request, progress, [&](const lumora::winrt::json::JsonObject& reply) {
        result->LaunchedPid(toUInt32(reply.GetNamedNumber("launchedPid")));
        result->ProcessExitCode(toUInt32(reply.GetNamedNumber("processExitCode")));
    });
    return result;
}

CreateProcessResult refused() {
    auto result = lumora::service::makeObject<LauncherCreateProcessResultEx>();
    result->Status(statusLocalFailure);
    return result;
}

} // namespace

CreateProcessResult createProcess(ProcessFamily family, const ProcessLaunch& launch) {
    if (!isSafePathText(launch.path) || !isSafePathText(launch.workingDirectory))
        return refused();
    Codes codes{2, 5};
    bool elevated = launch.elevated;
    if (family == ProcessFamily::Unelevated) {
        codes = {3, 6};
        elevated = false;
    } else if (family == ProcessFamily::AsSystem) {
        codes = {4, 7};
        elevated = true;
    }
    auto request = processRequest(launch.path, elevated, launch.redirectToLocalCache, launch.arguments,
                                  launch.workingDirectory, launch.appServiceInfo.get());
    return sendLaunch(launch.useAlternateCommand ? codes.alternate : codes.normal, request,
                      lumora::service::ignoringProgress());
}

CreateProcessResult launchUri(UriFamily family, const UriLaunch& launch) {
    Codes codes{24, 27};
    bool elevated = true;
    if (family == UriFamily::Normal) {
        codes = launch.elevated ? Codes{22, 25} : Codes{23, 26};
        elevated = launch.elevated;
    }
    auto request =
        uriRequest(launch.uri, elevated, launch.headers.get(), launch.arguments, launch.appServiceInfo.get());
    return sendLaunch(launch.useAlternateCommand ? codes.alternate : codes.normal, request, launch.progress);
}

CreateProcessResult regSvr32(const std::string& dllPath, bool silent, bool unregister, bool install, bool noRegister) {
    auto directory = systemDirectory();
    if (!directory || !isSafePathText(dllPath))
        return refused();
    std::string arguments = "\"" + dllPath + "\"";
    // A blank after the closing quote keeps the path an argument of its own.
    if (silent || unregister || install || noRegister)
        arguments += ' ';
    if (silent)
        arguments += " /s";
    if (unregister)
        arguments += " /u";
    if (install)
        arguments += " /i";
    if (noRegister)
        arguments += " /n";
    auto request = processRequest(*directory + "/RegSvr32.exe", true, false, arguments, {}, nullptr);
    return sendLaunch(kRegSvr32Code, request, lumora::service::ignoringProgress());
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
