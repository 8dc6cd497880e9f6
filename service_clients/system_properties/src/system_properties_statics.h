// The statics of SystemPropertiesHelperNative and of the error-name class: the
// factories that activation finds for them.
#pragma once

#include "service_envelope/class_table.h"
#include "system_properties_native_sdk/system_properties_helper_native.h"

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {

// Synchronous methods leave with lumora::winrt::Error; each asynchronous one runs
// its synchronous twin and returns the finished operation.
class SystemPropertiesStatics final : public lumora::service::DefaultFactory<SystemPropertiesHelperNative>,
                                      public ISystemPropertiesHelperNativeStatics {
public:
    Async<WindowsLockdownModeNative> GetWindowsLockdownModeAsync() override;
    WindowsLockdownModeNative GetWindowsLockdownMode() override;
    Async<bool> IsCopiedAsync() override;
    bool IsCopied() override;
    Async<bool> HasBeenInSModeAsync() override;
    bool HasBeenInSMode() override;
    RegistrationStateNative GetRegistrationState() override;
    Async<RegistrationStateNative> GetRegistrationStateAsync() override;
    Async<bool> SetKeyAsync(Str keyName) override;
    bool SetKey(Str keyName) override;
    Async<bool> ShouldSkipKeyAsync(Str keyName) override;
    bool ShouldSkipKey(Str keyName) override;
    Async<bool> IsPackageInstalledAsync(Str packageFamilyName) override;
    bool IsPackageInstalled(Str packageFamilyName) override;
    Async<MyTqStartingPointNative> GetMyTqStartingPointAsync() override;
    MyTqStartingPointNative GetMyTqStartingPoint() override;
    Async<bool> GetLaunchedAsync() override;
    bool GetLaunched() override;
    Async<bool> LaunchWithParameterAsync(Str parameter) override;
    bool LaunchWithParameter(Str parameter) override;
    Async<bool> LaunchAsync() override;
    bool Launch() override;
    Async<std::int32_t> SetLaunchedAsync(Bool launched) override;
    std::int32_t SetLaunched(Bool launched) override;
    Async<SubscriptionsResult> GetSubscriptionsAsync() override;
    SubscriptionsResult GetSubscriptions() override;
    Async<std::uint32_t> GetSleepStateAsync() override;
    std::uint32_t GetSleepState() override;
    std::string GetVersion() override;
    Async<std::string> GetVersionAsync() override;
    Async<std::int32_t> RegisterAppPackageCatalogEventAsync(PackageCatalogEventNative catalogEvent,
                                                            PackageCatalogEventActionNative catalogAction,
                                                            Str packageFamilyName, Str path, Str arguments) override;
    std::int32_t RegisterAppPackageCatalogEvent(PackageCatalogEventNative catalogEvent,
                                                PackageCatalogEventActionNative catalogAction, Str packageFamilyName,
                                                Str path, Str arguments) override;
};

class ErrorNameStatics final : public lumora::service::DefaultFactory<SystemPropertiesServiceNativeErrorsEx>,
                               public ISystemPropertiesServiceNativeErrorsExStatics {
public:
    std::string Success() override;
    std::string FunctionNotFoundError() override;
    std::string InternalError() override;
    std::string FailedToParseJsonError() override;
    std::string PackageNotInstalledError() override;
    std::string ClientImpersonationFailedError() override;
    std::string AppPackageEventNotSupportedError() override;
    std::string AppPackageEventCommandNotSupportedError() override;
    std::string FailedToPersistRequestError() override;
    std::string DuplicateAppPackageEventError() override;
};

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
