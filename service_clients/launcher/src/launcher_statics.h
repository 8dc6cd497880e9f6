// The statics of LauncherHelperNative: the factory that activation finds for it.
#pragma once

#include "launcher_native_sdk/launcher_helper_native.h"
#include "lumora/winrt/runtime_class.h"

#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

// Shorter overloads call their family's longest one with the missing arguments
// empty or false; asynchronous methods run their synchronous twin and return a
// finished operation. Errors leave each synchronous method as lumora::winrt::Error.
class LauncherStatics final : public lumora::winrt::ActivationFactory, public ILauncherHelperNativeStatics {
public:
    std::string runtimeClassName() const override { return LauncherHelperNative::className; }

    Async<CreateProcessResult> CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand,
                                                    Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                    Bool useAlternateCommand) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                    Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                    Str workingDirectory) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                    Str workingDirectory, Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                    Str workingDirectory, Bool redirectToLocalCache,
                                                    AppService appServiceInfo) override;
    Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                              Str workingDirectory) override;
    Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                              Str workingDirectory, Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                              Str workingDirectory, Bool redirectToLocalCache,
                                                              AppService appServiceInfo) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand,
                                                            Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                            Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                            Str workingDirectory, Bool redirectToLocalCache) override;
    Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                            Str workingDirectory, Bool redirectToLocalCache,
                                                            AppService appServiceInfo) override;
    Async<IsProcessRunningResult> IsProcessRunningExAsync(std::uint32_t processId) override;
    Async<WaitForProcessToExitResult> WaitForProcessToExitExAsync(std::uint32_t processId, Bool unused) override;
    Async<KillProcessResult> KillProcessExAsync(std::uint32_t processId) override;
    Async<ProtectProcessResult> ProtectProcessExAsync() override;
    Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                Bool useAlternateCommand, Progress progress,
                                                AppService appServiceInfo) override;
    Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                Bool useAlternateCommand, AppService appServiceInfo) override;
    Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                Bool useAlternateCommand) override;
    Async<CreateProcessResult> LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                        Bool useAlternateCommand, Progress progress,
                                                        AppService appServiceInfo) override;
    Async<CreateProcessResult> LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                        Bool useAlternateCommand, AppService appServiceInfo) override;
    Async<KillAllProcessesWithNameResult> KillAllProcessesWithNameExAsync(Str processName) override;
    CreateProcessResult CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand) override;
    CreateProcessResult CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand,
                                        Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand) override;
    CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                        Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                        Str workingDirectory) override;
    CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                        Str workingDirectory, Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                        Str workingDirectory, Bool redirectToLocalCache,
                                        AppService appServiceInfo) override;
    CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                  Str workingDirectory) override;
    CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                  Str workingDirectory, Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                  Str workingDirectory, Bool redirectToLocalCache,
                                                  AppService appServiceInfo) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Bool useAlternateCommand) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Bool useAlternateCommand, Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand, Str workingDirectory,
                                                Bool redirectToLocalCache) override;
    CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand, Str workingDirectory,
                                                Bool redirectToLocalCache, AppService appServiceInfo) override;
    IsProcessRunningResult IsProcessRunningEx(std::uint32_t processId) override;
    WaitForProcessToExitResult WaitForProcessToExitEx(std::uint32_t processId, Bool unused) override;
    KillProcessResult KillProcessEx(std::uint32_t processId) override;
    ProtectProcessResult ProtectProcessEx() override;
    CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments, Bool useAlternateCommand,
                                    Progress progress, AppService appServiceInfo) override;
    CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments, Bool useAlternateCommand,
                                    AppService appServiceInfo) override;
    CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                    Bool useAlternateCommand) override;
    CreateProcessResult LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments, Bool useAlternateCommand,
                                            Progress progress, AppService appServiceInfo) override;
    CreateProcessResult LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments, Bool useAlternateCommand,
                                            AppService appServiceInfo) override;
    KillAllProcessesWithNameResult KillAllProcessesWithNameEx(Str processName) override;
    CreateProcessResult RegSvr32(Str dllPath, Bool silent, Bool unregister, Bool install, Bool noRegister) override;
    std::string GetVersion() override;
};

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
