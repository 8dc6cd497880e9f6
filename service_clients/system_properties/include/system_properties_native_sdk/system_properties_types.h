// Enumerations, the result record and the error names of the system-properties
// component.
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK {

// The system's lockdown mode as the service numbers it.
enum class WindowsLockdownModeNative : std::int32_t { Unlocked = 0, Trial = 1, Locked = 2, Max = 3 };

// 0 to 3 as the service sends them; 99 for any other number it sends. The
// meaning of each is the service's, so none are named here.
enum class RegistrationStateNative : std::int32_t {};
inline constexpr RegistrationStateNative registrationStateOther{99};

// 0 to 3 as the service sends them; any other number reads as 0.
enum class MyTqStartingPointNative : std::int32_t {};

// Passed on to the service as their numbers.
enum class PackageCatalogEventNative : std::int32_t {};
enum class PackageCatalogEventActionNative : std::int32_t {};

// Two texts, both empty on creation. Not synchronized.
class LUMORA_API GetSubscriptionsResponseEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.SystemPropertiesNativeSDK.GetSubscriptionsResponseEx";
    std::string runtimeClassName() const override { return className; }

    const std::string& First() const { return first_; }
    void First(std::string value) { first_ = std::move(value); }
    const std::string& Second() const { return second_; }
    void Second(std::string value) { second_ = std::move(value); }

private:
    std::string first_;
    std::string second_;
};

// "Success" for code 0, then the names of the failing codes 0x20000001 to
// 0x20000009 in code order. Each static returns its own name.
class LUMORA_API ISystemPropertiesServiceNativeErrorsExStatics {
public:
    virtual ~ISystemPropertiesServiceNativeErrorsExStatics() = default;

    virtual std::string Success() = 0;
    virtual std::string FunctionNotFoundError() = 0;
    virtual std::string InternalError() = 0;
    virtual std::string FailedToParseJsonError() = 0;
    virtual std::string PackageNotInstalledError() = 0;
    virtual std::string ClientImpersonationFailedError() = 0;
    virtual std::string AppPackageEventNotSupportedError() = 0;
    virtual std::string AppPackageEventCommandNotSupportedError() = 0;
    virtual std::string FailedToPersistRequestError() = 0;
    virtual std::string DuplicateAppPackageEventError() = 0;
};

// Instances have no members.
class LUMORA_API SystemPropertiesServiceNativeErrorsEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.SystemPropertiesNativeSDK.SystemPropertiesServiceNativeErrorsEx";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<ISystemPropertiesServiceNativeErrorsExStatics> statics() {
        return lumora::winrt::getActivationFactory<ISystemPropertiesServiceNativeErrorsExStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK
