// The synchronous statics: the shorter overloads fill in empty text, false and no
// app-service record and call their family's longest overload, the working method.
#include "launch_commands.h"
#include "launcher_statics.h"
#include "process_control.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

using lumora::winrt::callAtBoundary;

// CreateProcessEx

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand) {
    return CreateProcessEx(path, {}, elevated, useAlternateCommand, {}, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand,
                                                     Bool redirectToLocalCache) {
    return CreateProcessEx(path, {}, elevated, useAlternateCommand, {}, redirectToLocalCache, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand) {
    return CreateProcessEx(path, arguments, elevated, useAlternateCommand, {}, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                     Bool redirectToLocalCache) {
    return CreateProcessEx(path, arguments, elevated, useAlternateCommand, {}, redirectToLocalCache, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                     Str workingDirectory) {
    return CreateProcessEx(path, arguments, elevated, useAlternateCommand, workingDirectory, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                     Str workingDirectory, Bool redirectToLocalCache) {
    return CreateProcessEx(path, arguments, elevated, useAlternateCommand, workingDirectory, redirectToLocalCache,
                           nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                     Str workingDirectory, Bool redirectToLocalCache,
                                                     AppService appServiceInfo) {
    return callAtBoundary([&] {
        return createProcess(ProcessFamily::Normal, {path, arguments, elevated, useAlternateCommand, workingDirectory,
                                                     redirectToLocalCache, appServiceInfo});
    });
}

// CreateProcessUnelevatedEx

CreateProcessResult LauncherStatics::CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                               Str workingDirectory) {
    return CreateProcessUnelevatedEx(path, arguments, useAlternateCommand, workingDirectory, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                               Str workingDirectory, Bool redirectToLocalCache) {
    return CreateProcessUnelevatedEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache,
                                     nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                               Str workingDirectory, Bool redirectToLocalCache,
                                                               AppService appServiceInfo) {
    return callAtBoundary([&] {
        return createProcess(ProcessFamily::Unelevated, {path, arguments, false, useAlternateCommand, workingDirectory,
                                                         redirectToLocalCache, appServiceInfo});
    });
}

// CreateProcessAsSystemEx

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Bool useAlternateCommand) {
    return CreateProcessAsSystemEx(path, {}, useAlternateCommand, {}, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Bool useAlternateCommand,
                                                             Bool redirectToLocalCache) {
    return CreateProcessAsSystemEx(path, {}, useAlternateCommand, {}, redirectToLocalCache, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand) {
    return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, {}, false, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                             Bool redirectToLocalCache) {
    return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, {}, redirectToLocalCache, nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                             Str workingDirectory, Bool redirectToLocalCache) {
    return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache,
                                   nullptr);
}

CreateProcessResult LauncherStatics::CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                             Str workingDirectory, Bool redirectToLocalCache,
                                                             AppService appServiceInfo) {
    return callAtBoundary([&] {
        return createProcess(ProcessFamily::AsSystem, {path, arguments, true, useAlternateCommand, workingDirectory,
                                                       redirectToLocalCache, appServiceInfo});
    });
}

// Process control

IsProcessRunningResult LauncherStatics::IsProcessRunningEx(std::uint32_t processId) {
    return callAtBoundary([&] { return isProcessRunning(processId); });
}

WaitForProcessToExitResult LauncherStatics::WaitForProcessToExitEx(std::uint32_t processId, Bool) {
    return callAtBoundary([&] { return waitForProcessToExit(processId); });
}

KillProcessResult LauncherStatics::KillProcessEx(std::uint32_t processId) {
    return callAtBoundary([&] { return killProcess(processId); });
}

ProtectProcessResult LauncherStatics::ProtectProcessEx() {
    return callAtBoundary([] { return protectProcess(); });
}

KillAllProcessesWithNameResult LauncherStatics::KillAllProcessesWithNameEx(Str processName) {
    return callAtBoundary([&] { return killAllProcessesWithName(processName); });
}

// LaunchUriEx and LaunchUriAsSystemEx

CreateProcessResult LauncherStatics::LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                                 Bool useAlternateCommand, Progress progress,
                                                 AppService appServiceInfo) {
    return callAtBoundary([&] {
        return launchUri(UriFamily::Normal,
                         {uri, headers, elevated, arguments, useAlternateCommand, progress, appServiceInfo});
    });
}

CreateProcessResult LauncherStatics::LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                                 Bool useAlternateCommand, AppService appServiceInfo) {
    return LaunchUriEx(uri, headers, elevated, arguments, useAlternateCommand,
                       ProgressCallback([](const std::string&) {}), appServiceInfo);
}

CreateProcessResult LauncherStatics::LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                                 Bool useAlternateCommand) {
    return LaunchUriEx(uri, headers, elevated, arguments, useAlternateCommand, nullptr);
}

CreateProcessResult LauncherStatics::LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments,
                                                         Bool useAlternateCommand, Progress progress,
                                                         AppService appServiceInfo) {
    return callAtBoundary([&] {
        return launchUri(UriFamily::AsSystem,
                         {uri, headers, true, arguments, useAlternateCommand, progress, appServiceInfo});
    });
}

CreateProcessResult LauncherStatics::LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments,
                                                         Bool useAlternateCommand, AppService appServiceInfo) {
    return LaunchUriAsSystemEx(uri, headers, arguments, useAlternateCommand,
                               ProgressCallback([](const std::string&) {}), appServiceInfo);
}

// Without twins

CreateProcessResult LauncherStatics::RegSvr32(Str dllPath, Bool silent, Bool unregister, Bool install,
                                              Bool noRegister) {
    return callAtBoundary([&] { return regSvr32(dllPath, silent, unregister, install, noRegister); });
}

std::string LauncherStatics::GetVersion() {
    return callAtBoundary([] { return getVersion(); });
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
