// The names of the registry service's failing codes 0x20000001 to 0x2000000A, in
// code order. Each static returns its own name.
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK {

class LUMORA_API IWindowsRegistryServiceNativeErrorsExStatics {
public:
    virtual ~IWindowsRegistryServiceNativeErrorsExStatics() = default;

    virtual std::string FunctionNotFoundError() = 0;
    virtual std::string InternalError() = 0;
    virtual std::string KeyPathNullError() = 0;
    virtual std::string KeyPathNotFoundError() = 0;
    virtual std::string InvalidRootKeyError() = 0;
    virtual std::string RegValueNameNullError() = 0;
    virtual std::string InvalidRequestedValueDataType() = 0;
    virtual std::string WriteDataValueNullError() = 0;
    virtual std::string KeyPathNotAllowedError() = 0;
    virtual std::string CantParseJSON() = 0;
};

// Instances have no members.
class LUMORA_API WindowsRegistryServiceNativeErrorsEx : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.WindowsRegistryServiceNativeErrorsEx";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IWindowsRegistryServiceNativeErrorsExStatics> statics() {
        return lumora::winrt::getActivationFactory<IWindowsRegistryServiceNativeErrorsExStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK
