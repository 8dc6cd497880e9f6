// The NT-service component "Tq.Velmora.Client.SDKs.WindowsNTNativeSDK": acts on
// system services by name through the NT service; it never talks to a service
// manager itself. Reach the statics with WindowsNTHelperNative::statics().
//
// Every method returns as soon as its command is under way. A failing service
// code, or a reply that is not JSON, gives false or 0 and no error; a reply whose
// "result" is missing or of another kind ends the operation with the JSON layer's
// error, a failed call or activation with its own.
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::WindowsNTNativeSDK {

// In this order: callers may rely on the position of each method.
class LUMORA_API IWindowsNTHelperNativeStatics {
public:
    template <typename T> using Async = lumora::winrt::AsyncOperation<T>;
    using Str = const std::string&;

    virtual ~IWindowsNTHelperNativeStatics() = default;

    virtual Async<bool> StartService(Str serviceName) = 0;
    virtual Async<bool> StopService(Str serviceName) = 0;
    // The numbers are the service's, passed on as they come (the low 32 bits of
    // the reply's number truncated toward zero).
    virtual Async<std::uint32_t> QueryServiceStatus(Str serviceName) = 0;
    virtual Async<std::uint32_t> QueryServiceStartupType(Str serviceName) = 0;
    virtual Async<bool> SetServiceStartupType(Str serviceName, std::uint32_t serviceStartupType) = 0;
};

// Instances have no members.
class LUMORA_API WindowsNTHelperNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.WindowsNTNativeSDK.WindowsNTHelperNative";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IWindowsNTHelperNativeStatics> statics() {
        return lumora::winrt::getActivationFactory<IWindowsNTHelperNativeStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::WindowsNTNativeSDK
