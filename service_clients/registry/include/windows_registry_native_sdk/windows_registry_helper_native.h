// The registry component "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK": checks,
// reads, enumerates and deletes registry keys and values through the registry
// service; the component never touches a registry itself. Reach the statics with
// WindowsRegistryHelperNative::statics().
//
// Every method returns as soon as its command is under way; errors, the argument
// checks' included, end the operation. A service error ends it with hresult::fail
// and the code's name (error_names.h), or the code in signed decimal when the
// list has no name for it. Key paths begin with the root key's full name, e.g.
// "HKEY_CLASSES_ROOT\CLSID\...".
#pragma once

#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/boolean.h"
#include "lumora/winrt/runtime_class.h"
#include "windows_registry_native_sdk/error_names.h"
#include "windows_registry_native_sdk/registry_records.h"

#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK {

// In this order: callers may rely on the position of each method.
class LUMORA_API IWindowsRegistryHelperNativeStatics {
public:
    template <typename T> using Async = lumora::winrt::AsyncOperation<T>;
    using Str = const std::string&;
    using Bool = lumora::winrt::Boolean;

    virtual ~IWindowsRegistryHelperNativeStatics() = default;

    virtual Async<bool> QueryRegistryKey(Str keyPath) = 0;
    // False, not an error, for any failing service code.
    virtual Async<bool> RegistryKeyExists(Str keyPath) = 0;
    // The member of the reply named exactly like valueName.
    virtual Async<RegistryValue> ReadRegistryValue(Str keyPath, Str valueName, Bool expandString) = 0;
    // Value names to values with the service's data types; a malformed entry fails
    // the whole reply with "CantParseJSON".
    virtual Async<std::shared_ptr<DictionaryEx>> EnumerateRegistryValues(Str keyPath, Bool expandString) = 0;
    // Sub-key names, every entry with data type 0.
    virtual Async<std::shared_ptr<DictionaryEx>> EnumerateRegistryKey(Str keyPath) = 0;
    virtual Async<bool> DeleteRegistryKey(Str keyPath) = 0;
    virtual Async<bool> DeleteRegistryValue(Str keyPath, Str valueName) = 0;
};

// Instances have no members.
class LUMORA_API WindowsRegistryHelperNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.WindowsRegistryHelperNative";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IWindowsRegistryHelperNativeStatics> statics() {
        return lumora::winrt::getActivationFactory<IWindowsRegistryHelperNativeStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK
