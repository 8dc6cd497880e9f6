// The asynchronous statics: each runs its synchronous twin on the calling thread
// and completes with its result, so the operation is finished when it is returned
// (failed with the twin's error, or cancelled when that error is a cancellation).
#include "launcher_statics.h"

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand) {
    co_return CreateProcessEx(path, elevated, useAlternateCommand);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Bool elevated, Bool useAlternateCommand,
                                                                 Bool redirectToLocalCache) {
    co_return CreateProcessEx(path, elevated, useAlternateCommand, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                                 Bool useAlternateCommand) {
    co_return CreateProcessEx(path, arguments, elevated, useAlternateCommand);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                                 Bool useAlternateCommand, Bool redirectToLocalCache) {
    co_return CreateProcessEx(path, arguments, elevated, useAlternateCommand, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                                 Bool useAlternateCommand, Str workingDirectory) {
    co_return CreateProcessEx(path, arguments, elevated, useAlternateCommand, workingDirectory);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                                 Bool useAlternateCommand, Str workingDirectory,
                                                                 Bool redirectToLocalCache) {
    co_return CreateProcessEx(path, arguments, elevated, useAlternateCommand, workingDirectory, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessExAsync(Str path, Str arguments, Bool elevated,
                                                                 Bool useAlternateCommand, Str workingDirectory,
                                                                 Bool redirectToLocalCache, AppService appServiceInfo) {
    co_return CreateProcessEx(path, arguments, elevated, useAlternateCommand, workingDirectory, redirectToLocalCache,
                              appServiceInfo);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessUnelevatedExAsync(Str path, Str arguments,
                                                                           Bool useAlternateCommand,
                                                                           Str workingDirectory) {
    co_return CreateProcessUnelevatedEx(path, arguments, useAlternateCommand, workingDirectory);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessUnelevatedExAsync(Str path, Str arguments,
                                                                           Bool useAlternateCommand,
                                                                           Str workingDirectory,
                                                                           Bool redirectToLocalCache) {
    co_return CreateProcessUnelevatedEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache);
}

Async<CreateProcessResult>
LauncherStatics::CreateProcessUnelevatedExAsync(Str path, Str arguments, Bool useAlternateCommand, Str workingDirectory,
                                                Bool redirectToLocalCache, AppService appServiceInfo) {
    co_return CreateProcessUnelevatedEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache,
                                        appServiceInfo);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand) {
    co_return CreateProcessAsSystemEx(path, useAlternateCommand);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Bool useAlternateCommand,
                                                                         Bool redirectToLocalCache) {
    co_return CreateProcessAsSystemEx(path, useAlternateCommand, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Str arguments,
                                                                         Bool useAlternateCommand) {
    co_return CreateProcessAsSystemEx(path, arguments, useAlternateCommand);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Str arguments,
                                                                         Bool useAlternateCommand,
                                                                         Bool redirectToLocalCache) {
    co_return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Str arguments,
                                                                         Bool useAlternateCommand, Str workingDirectory,
                                                                         Bool redirectToLocalCache) {
    co_return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache);
}

Async<CreateProcessResult> LauncherStatics::CreateProcessAsSystemExAsync(Str path, Str arguments,
                                                                         Bool useAlternateCommand, Str workingDirectory,
                                                                         Bool redirectToLocalCache,
                                                                         AppService appServiceInfo) {
    co_return CreateProcessAsSystemEx(path, arguments, useAlternateCommand, workingDirectory, redirectToLocalCache,
                                      appServiceInfo);
}

Async<IsProcessRunningResult> LauncherStatics::IsProcessRunningExAsync(std::uint32_t processId) {
    co_return IsProcessRunningEx(processId);
}

Async<WaitForProcessToExitResult> LauncherStatics::WaitForProcessToExitExAsync(std::uint32_t processId, Bool unused) {
    co_return WaitForProcessToExitEx(processId, unused);
}

Async<KillProcessResult> LauncherStatics::KillProcessExAsync(std::uint32_t processId) {
    co_return KillProcessEx(processId);
}

Async<ProtectProcessResult> LauncherStatics::ProtectProcessExAsync() {
    co_return ProtectProcessEx();
}

Async<CreateProcessResult> LauncherStatics::LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                             Bool useAlternateCommand, Progress progress,
                                                             AppService appServiceInfo) {
    co_return LaunchUriEx(uri, headers, elevated, arguments, useAlternateCommand, progress, appServiceInfo);
}

Async<CreateProcessResult> LauncherStatics::LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                             Bool useAlternateCommand, AppService appServiceInfo) {
    co_return LaunchUriEx(uri, headers, elevated, arguments, useAlternateCommand, appServiceInfo);
}

Async<CreateProcessResult> LauncherStatics::LaunchUriExAsync(Str uri, Headers headers, Bool elevated, Str arguments,
                                                             Bool useAlternateCommand) {
    co_return LaunchUriEx(uri, headers, elevated, arguments, useAlternateCommand);
}

Async<CreateProcessResult> LauncherStatics::LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                                     Bool useAlternateCommand, Progress progress,
                                                                     AppService appServiceInfo) {
    co_return LaunchUriAsSystemEx(uri, headers, arguments, useAlternateCommand, progress, appServiceInfo);
}

Async<CreateProcessResult> LauncherStatics::LaunchUriAsSystemExAsync(Str uri, Headers headers, Str arguments,
                                                                     Bool useAlternateCommand,
                                                                     AppService appServiceInfo) {
    co_return LaunchUriAsSystemEx(uri, headers, arguments, useAlternateCommand, appServiceInfo);
}

Async<KillAllProcessesWithNameResult> LauncherStatics::KillAllProcessesWithNameExAsync(Str processName) {
    co_return KillAllProcessesWithNameEx(processName);
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
