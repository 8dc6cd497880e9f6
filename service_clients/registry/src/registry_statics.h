// The statics of WindowsRegistryHelperNative and of the error-name class: the
// factories that activation finds for them.
#pragma once

#include "service_envelope/class_table.h"
#include "windows_registry_native_sdk/windows_registry_helper_native.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {

class RegistryStatics final : public lumora::service::DefaultFactory<WindowsRegistryHelperNative>,
                              public IWindowsRegistryHelperNativeStatics {
public:
    Async<bool> QueryRegistryKey(Str keyPath) override;
    Async<bool> RegistryKeyExists(Str keyPath) override;
    Async<RegistryValue> ReadRegistryValue(Str keyPath, Str valueName, Bool expandString) override;
    Async<std::shared_ptr<DictionaryEx>> EnumerateRegistryValues(Str keyPath, Bool expandString) override;
    Async<std::shared_ptr<DictionaryEx>> EnumerateRegistryKey(Str keyPath) override;
    Async<bool> DeleteRegistryKey(Str keyPath) override;
    Async<bool> DeleteRegistryValue(Str keyPath, Str valueName) override;
};

class ErrorNameStatics final : public lumora::service::DefaultFactory<WindowsRegistryServiceNativeErrorsEx>,
                               public IWindowsRegistryServiceNativeErrorsExStatics {
public:
    std::string FunctionNotFoundError() override;
    std::string InternalError() override;
    std::string KeyPathNullError() override;
    std::string KeyPathNotFoundError() override;
    std::string InvalidRootKeyError() override;
    std::string RegValueNameNullError() override;
    std::string InvalidRequestedValueDataType() override;
    std::string WriteDataValueNullError() override;
    std::string KeyPathNotAllowedError() override;
    std::string CantParseJSON() override;
};

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail
