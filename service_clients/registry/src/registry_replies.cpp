#include "registry_replies.h"

#include "lumora/winrt/json.h"
#include "service_envelope/error_names.h"
#include "service_envelope/numbers.h"
#include "service_envelope/object_count.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonObject;

JsonObject successfulReply(std::int32_t status, const std::string& reply) {
    if (status != 0)
        throwRegistryError(status);
    return lumora::service::parseReplyOrThrow(reply, kCantParseJSON, kErrorNames);
}

RegistryValue entryOf(const JsonObject& member, bool withDataType) {
    auto holder = std::make_shared<JsonObject>(member);
    std::int32_t dataType = withDataType ? lumora::service::toInt32(member.GetNamedNumber("dataType")) : 0;
    return lumora::service::makeObject<RegistryValueResultEx>(dataType, std::move(holder));
}

RegistryValueMap entriesOf(const JsonObject& result, bool withDataType) {
    RegistryValueMap entries;
    for (const auto& name : result.Keys())
        entries.insert_or_assign(name, entryOf(result.GetNamedObject(name), withDataType));
    return entries;
}

} // namespace

void throwRegistryError(std::int32_t code) {
    lumora::service::throwServiceError(code, kErrorNames);
}

bool readBoolean(std::int32_t status, const std::string& reply) {
    return successfulReply(status, reply).GetNamedBoolean("result");
}

void readValue(std::int32_t status, const std::string& reply, const std::string& valueName,
               RegistryValueResultEx& value) {
    auto member = successfulReply(status, reply).GetNamedObject("result").GetNamedObject(valueName);
    auto dataType = lumora::service::toInt32(member.GetNamedNumber("dataType"));
    value.ValueObject(std::make_shared<JsonObject>(std::move(member)));
    value.DataType(dataType);
}

void readValueEntries(std::int32_t status, const std::string& reply, DictionaryEx& entries) {
    auto parsed = successfulReply(status, reply);
    RegistryValueMap read;
    try {
        read = entriesOf(parsed.GetNamedObject("result"), true);
    } catch (...) {
        throwRegistryError(kCantParseJSON);
    }
    entries.Entries(read);
}

void readKeyEntries(std::int32_t status, const std::string& reply, DictionaryEx& entries) {
    entries.Entries(entriesOf(successfulReply(status, reply).GetNamedObject("result"), false));
}

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail
