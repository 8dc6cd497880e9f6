// The system-properties component "Tq.Velmora.Client.SDKs.SystemPropertiesNativeSDK":
// answers that only the system-properties service can give, and registration of a
// command the service runs on an app-package catalog event. Reach the statics with
// SystemPropertiesHelperNative::statics().
//
// Every operation blocks its thread until the service has answered; its
// asynchronous form runs it to the end inside the call and returns a finished
// operation. A failing service code throws lumora::winrt::Error with hresult::fail
// and the code's name (system_properties_types.h), or the code in signed decimal
// when the list has no name for it; a reply that is not JSON is
// "FailedToParseJsonError"; a missing or mistyped member keeps the JSON layer's error.
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/boolean.h"
#include "lumora/winrt/runtime_class.h"
#include "system_properties_native_sdk/system_properties_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK {

using SubscriptionsResult = std::shared_ptr<GetSubscriptionsResponseEx>;

// In this order: callers may rely on the position of each method.
class LUMORA_API ISystemPropertiesHelperNativeStatics {
public:
    template <typename T> using Async = lumora::winrt::AsyncOperation<T>;
    using Str = const std::string&;
    using Bool = lumora::winrt::Boolean;

    virtual ~ISystemPropertiesHelperNativeStatics() = default;

    virtual Async<WindowsLockdownModeNative> GetWindowsLockdownModeAsync() = 0;
    virtual WindowsLockdownModeNative GetWindowsLockdownMode() = 0;
    virtual Async<bool> IsCopiedAsync() = 0;
    virtual bool IsCopied() = 0;
    virtual Async<bool> HasBeenInSModeAsync() = 0;
    virtual bool HasBeenInSMode() = 0;
    virtual RegistrationStateNative GetRegistrationState() = 0;
    virtual Async<RegistrationStateNative> GetRegistrationStateAsync() = 0;
    virtual Async<bool> SetKeyAsync(Str keyName) = 0;
    virtual bool SetKey(Str keyName) = 0;
    virtual Async<bool> ShouldSkipKeyAsync(Str keyName) = 0;
    virtual bool ShouldSkipKey(Str keyName) = 0;
    virtual Async<bool> IsPackageInstalledAsync(Str packageFamilyName) = 0;
    virtual bool IsPackageInstalled(Str packageFamilyName) = 0;
    virtual Async<MyTqStartingPointNative> GetMyTqStartingPointAsync() = 0;
    virtual MyTqStartingPointNative GetMyTqStartingPoint() = 0;
    virtual Async<bool> GetLaunchedAsync() = 0;
    virtual bool GetLaunched() = 0;
    virtual Async<bool> LaunchWithParameterAsync(Str parameter) = 0;
    virtual bool LaunchWithParameter(Str parameter) = 0;
    virtual Async<bool> LaunchAsync() = 0;
    virtual bool Launch() = 0;
    virtual Async<std::int32_t> SetLaunchedAsync(Bool launched) = 0;
    virtual std::int32_t SetLaunched(Bool launched) = 0;
    // An empty record once the reply holds the object "result".
    virtual Async<SubscriptionsResult> GetSubscriptionsAsync() = 0;
    virtual SubscriptionsResult GetSubscriptions() = 0;
    virtual Async<std::uint32_t> GetSleepStateAsync() = 0;
    virtual std::uint32_t GetSleepState() = 0;
    virtual std::string GetVersion() = 0;
    virtual Async<std::string> GetVersionAsync() = 0;
    // The service's code, 0 whenever the call returns: a failing one throws. The
    // reply text is not read.
    virtual Async<std::int32_t> RegisterAppPackageCatalogEventAsync(PackageCatalogEventNative catalogEvent,
                                                                    PackageCatalogEventActionNative catalogAction,
                                                                    Str packageFamilyName, Str path, Str arguments) = 0;
    virtual std::int32_t RegisterAppPackageCatalogEvent(PackageCatalogEventNative catalogEvent,
                                                        PackageCatalogEventActionNative catalogAction,
                                                        Str packageFamilyName, Str path, Str arguments) = 0;
};

// Instances have no members.
class LUMORA_API SystemPropertiesHelperNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.SystemPropertiesNativeSDK.SystemPropertiesHelperNative";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<ISystemPropertiesHelperNativeStatics> statics() {
        return lumora::winrt::getActivationFactory<ISystemPropertiesHelperNativeStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK
