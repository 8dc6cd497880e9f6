// The launcher component "Tq.Velmora.Client.SDKs.LauncherNativeSDK": asks the
// launcher service to start processes and URIs, register COM servers and query,
// wait for, kill and protect processes. Its class LauncherHelperNative has statics
// only; reach them with LauncherHelperNative::statics().
//
// Failures of the command road throw lumora::winrt::Error (invalidArgument for
// "Unable to get Rpc Client" and "Unable to get connect to Rpc endpoint", the RPC
// client's and the JSON layer's own codes otherwise); a non-zero service status is
// no error but comes back in the result's Status. The asynchronous methods run the
// whole command before they return and hand back a finished operation.
#pragma once

#include "launcher_native_sdk/records.h"
#include "launcher_native_sdk/results.h"
#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/boolean.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK {

using CreateProcessResult = std::shared_ptr<LauncherCreateProcessResultEx>;
using IsProcessRunningResult = std::shared_ptr<LauncherIsProcessRunningResultEx>;
using WaitForProcessToExitResult = std::shared_ptr<LauncherWaitForProcessToExitResultEx>;
using KillProcessResult = std::shared_ptr<LauncherKillProcessResultEx>;
using ProtectProcessResult = std::shared_ptr<LauncherProtectProcessResultEx>;
using KillAllProcessesWithNameResult = std::shared_ptr<LauncherKillAllProcessesWithNameResultEx>;
template <typename T> using Async = lumora::winrt::AsyncOperation<T>;

// The statics in their fixed order: 26 asynchronous methods, their 26 synchronous
// twins in the same order, then RegSvr32 and GetVersion. A null headers list or
// app-service record counts as an empty one.
class LUMORA_API ILauncherHelperNativeStatics {
public:
    using Bool = lumora::winrt::Boolean;
    using Str = const std::string&;
    using Headers = const std::shared_ptr<DictionaryEx>&;
    using AppService = const std::shared_ptr<AppServiceInfoEx>&;
    using Progress = const ProgressCallback&;

    virtual ~ILauncherHelperNativeStatics() = default;

    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand,
                                                            Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                            Bool useAlternateCommand) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                            Bool useAlternateCommand, Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                            Bool useAlternateCommand, Str workingDirectory) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                            Bool useAlternateCommand, Str workingDirectory,
                                                            Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                            Bool useAlternateCommand, Str workingDirectory,
                                                            Bool redirectToLocalCache, AppService appServiceInfo) = 0;
    virtual Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                      Str workingDirectory) = 0;
    virtual Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                      Str workingDirectory,
                                                                      Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                      Str workingDirectory, Bool redirectToLocalCache,
                                                                      AppService appServiceInfo) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand,
                                                                    Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments,
                                                                    Bool useAlternateCommand) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                    Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                    Str workingDirectory,
                                                                    Bool redirectToLocalCache) = 0;
    virtual Async<CreateProcessResult> CreateProcessAsSystemExAsync(Str path, Str arguments, Bool useAlternateCommand,
                                                                    Str workingDirectory, Bool redirectToLocalCache,
                                                                    AppService appServiceInfo) = 0;
    virtual Async<IsProcessRunningResult> IsProcessRunningExAsync(std::uint32_t processId) = 0;
    // The Boolean is not used: both values send the same command.
    virtual Async<WaitForProcessToExitResult> WaitForProcessToExitExAsync(std::uint32_t processId, Bool unused) = 0;
    virtual Async<KillProcessResult> KillProcessExAsync(std::uint32_t processId) = 0;
    virtual Async<ProtectProcessResult> ProtectProcessExAsync() = 0;
    virtual Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                        Bool useAlternateCommand, Progress progress,
                                                        AppService appServiceInfo) = 0;
    virtual Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                        Bool useAlternateCommand, AppService appServiceInfo) = 0;
    virtual Async<CreateProcessResult> LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                        Bool useAlternateCommand) = 0;
    virtual Async<CreateProcessResult> LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                                Bool useAlternateCommand, Progress progress,
                                                                AppService appServiceInfo) = 0;
    virtual Async<CreateProcessResult> LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                                Bool useAlternateCommand,
                                                                AppService appServiceInfo) = 0;
    virtual Async<KillAllProcessesWithNameResult> KillAllProcessesWithNameExAsync(Str processName) = 0;

    virtual CreateProcessResult CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Bool elevated, Bool useAlternateCommand,
                                                Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                Str workingDirectory) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                Str workingDirectory, Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessEx(Str path, Str arguments, Bool elevated, Bool useAlternateCommand,
                                                Str workingDirectory, Bool redirectToLocalCache,
                                                AppService appServiceInfo) = 0;
    virtual CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                          Str workingDirectory) = 0;
    virtual CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                          Str workingDirectory, Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessUnelevatedEx(Str path, Str arguments, Bool useAlternateCommand,
                                                          Str workingDirectory, Bool redirectToLocalCache,
                                                          AppService appServiceInfo) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Bool useAlternateCommand) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Bool useAlternateCommand,
                                                        Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                        Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                        Str workingDirectory, Bool redirectToLocalCache) = 0;
    virtual CreateProcessResult CreateProcessAsSystemEx(Str path, Str arguments, Bool useAlternateCommand,
                                                        Str workingDirectory, Bool redirectToLocalCache,
                                                        AppService appServiceInfo) = 0;
    virtual IsProcessRunningResult IsProcessRunningEx(std::uint32_t processId) = 0;
    virtual WaitForProcessToExitResult WaitForProcessToExitEx(std::uint32_t processId, Bool unused) = 0;
    virtual KillProcessResult KillProcessEx(std::uint32_t processId) = 0;
    virtual ProtectProcessResult ProtectProcessEx() = 0;
    virtual CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                            Bool useAlternateCommand, Progress progress, AppService appServiceInfo) = 0;
    virtual CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                            Bool useAlternateCommand, AppService appServiceInfo) = 0;
    virtual CreateProcessResult LaunchUriEx(Str uri, Headers headers, Bool elevated, Str arguments,
                                            Bool useAlternateCommand) = 0;
    virtual CreateProcessResult LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments, Bool useAlternateCommand,
                                                    Progress progress, AppService appServiceInfo) = 0;
    virtual CreateProcessResult LaunchUriAsSystemEx(Str uri, Headers headers, Str arguments, Bool useAlternateCommand,
                                                    AppService appServiceInfo) = 0;
    virtual KillAllProcessesWithNameResult KillAllProcessesWithNameEx(Str processName) = 0;

    // Runs the system's RegSvr32.exe on the DLL, elevated; Status statusLocalFailure
    // when the DLL path is unsafe or there is no system folder.
    virtual CreateProcessResult RegSvr32(Str dllPath, Bool silent, Bool unregister, Bool install, Bool noRegister) = 0;
    // The RPC client's version, or "" when its information text is not JSON.
    virtual std::string GetVersion() = 0;
};

class LauncherHelperNative {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherHelperNative";

    LauncherHelperNative() = delete;

    static std::shared_ptr<ILauncherHelperNativeStatics> statics() {
        return lumora::winrt::getActivationFactory<ILauncherHelperNativeStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK
