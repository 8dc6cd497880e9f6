// Each static checks its arguments, builds its request, sends it on the static
// road and reads the reply when the service has answered. The coroutines take
// their arguments by value: they outlive the caller's references.
#include "registry_statics.h"

#include "lumora/winrt/json.h"
#include "registry_replies.h"
#include "service_envelope/object_count.h"
#include "service_envelope/sys_info_command.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {
namespace {

using lumora::winrt::AsyncOperation;
using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;

constexpr const char* kService = "WindowsRegistryService";

enum Command : std::int32_t {
    kKeyExists = 0,
    kQueryKey = 2,
    kReadValue = 4,
    kEnumerateValues = 8,
    kDeleteKey = 32,
    kDeleteValue = 64,
    kEnumerateKeys = 128,
};

// Checked before anything is sent; an empty key path is reported first.
void checkArguments(const std::string& keyPath, const std::string* valueName = nullptr) {
    if (keyPath.empty())
        throwRegistryError(kKeyPathNullError);
    if (valueName && valueName->empty())
        throwRegistryError(kRegValueNameNullError);
}

JsonObject keyRequest(const std::string& keyPath) {
    return lumora::service::stringRequest("keyPath", keyPath);
}

// `reply` must live until the operation finishes: it is a local of the awaiting coroutine.
AsyncOperation<std::int32_t> send(Command code, const JsonObject& request, std::string& reply) {
    return lumora::service::sendToSysInfo(kService, code, request, reply);
}

AsyncOperation<bool> booleanCommand(Command code, std::string keyPath) {
    checkArguments(keyPath);
    std::string reply;
    std::int32_t status = co_await send(code, keyRequest(keyPath), reply);
    co_return readBoolean(status, reply);
}

AsyncOperation<bool> keyExists(std::string keyPath) {
    checkArguments(keyPath);
    std::string reply;
    std::int32_t status = co_await send(kKeyExists, keyRequest(keyPath), reply);
    if (status != 0)
        co_return false;
    co_return readBoolean(status, reply);
}

AsyncOperation<RegistryValue> readValueCommand(std::string keyPath, std::string valueName, bool expandString) {
    checkArguments(keyPath, &valueName);
    auto value = lumora::service::makeObject<RegistryValueResultEx>();
    auto request = keyRequest(keyPath);
    request.SetNamedValue("regKeyValueName", JsonValue::CreateStringValue(valueName));
    request.SetNamedValue("expandString", JsonValue::CreateBooleanValue(expandString));
    std::string reply;
    std::int32_t status = co_await send(kReadValue, request, reply);
    readValue(status, reply, valueName, *value);
    co_return value;
}

AsyncOperation<std::shared_ptr<DictionaryEx>> enumerateValues(std::string keyPath, bool expandString) {
    checkArguments(keyPath);
    auto entries = lumora::service::makeObject<DictionaryEx>();
    auto request = keyRequest(keyPath);
    request.SetNamedValue("expandString", JsonValue::CreateBooleanValue(expandString));
    std::string reply;
    std::int32_t status = co_await send(kEnumerateValues, request, reply);
    readValueEntries(status, reply, *entries);
    co_return entries;
}

AsyncOperation<std::shared_ptr<DictionaryEx>> enumerateKeys(std::string keyPath) {
    checkArguments(keyPath);
    auto entries = lumora::service::makeObject<DictionaryEx>();
    std::string reply;
    std::int32_t status = co_await send(kEnumerateKeys, keyRequest(keyPath), reply);
    readKeyEntries(status, reply, *entries);
    co_return entries;
}

AsyncOperation<bool> deleteValue(std::string keyPath, std::string valueName) {
    checkArguments(keyPath, &valueName);
    auto request = keyRequest(keyPath);
    request.SetNamedValue("regKeyValueName", JsonValue::CreateStringValue(valueName));
    std::string reply;
    std::int32_t status = co_await send(kDeleteValue, request, reply);
    co_return readBoolean(status, reply);
}

} // namespace

AsyncOperation<bool> RegistryStatics::QueryRegistryKey(Str keyPath) {
    return booleanCommand(kQueryKey, keyPath);
}

AsyncOperation<bool> RegistryStatics::RegistryKeyExists(Str keyPath) {
    return keyExists(keyPath);
}

AsyncOperation<RegistryValue> RegistryStatics::ReadRegistryValue(Str keyPath, Str valueName, Bool expandString) {
    return readValueCommand(keyPath, valueName, expandString);
}

AsyncOperation<std::shared_ptr<DictionaryEx>> RegistryStatics::EnumerateRegistryValues(Str keyPath, Bool expandString) {
    return enumerateValues(keyPath, expandString);
}

AsyncOperation<std::shared_ptr<DictionaryEx>> RegistryStatics::EnumerateRegistryKey(Str keyPath) {
    return enumerateKeys(keyPath);
}

AsyncOperation<bool> RegistryStatics::DeleteRegistryKey(Str keyPath) {
    return booleanCommand(kDeleteKey, keyPath);
}

AsyncOperation<bool> RegistryStatics::DeleteRegistryValue(Str keyPath, Str valueName) {
    return deleteValue(keyPath, valueName);
}

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail
