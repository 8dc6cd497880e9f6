// The registry service's names and how its replies become results.
#pragma once

#include "windows_registry_native_sdk/registry_records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {

inline constexpr std::array<std::string_view, 10> kErrorNames{"FunctionNotFoundError",
                                                              "InternalError",
                                                              "KeyPathNullError",
                                                              "KeyPathNotFoundError",
                                                              "InvalidRootKeyError",
                                                              "RegValueNameNullError",
                                                              "InvalidRequestedValueDataType",
                                                              "WriteDataValueNullError",
                                                              "KeyPathNotAllowedError",
                                                              "CantParseJSON"};
inline constexpr std::int32_t kKeyPathNullError = 0x20000003;
inline constexpr std::int32_t kRegValueNameNullError = 0x20000006;
inline constexpr std::int32_t kCantParseJSON = 0x2000000A;

// Throws the service error for `code`: its name, else its signed decimal text.
[[noreturn]] void throwRegistryError(std::int32_t code);

// Status 0 required (else the service error); the reply must be a JSON object
// (else "CantParseJSON"); then its Boolean "result".
bool readBoolean(std::int32_t status, const std::string& reply);

// The member of the object "result" named `valueName`: its "dataType" and the
// member itself as holder.
void readValue(std::int32_t status, const std::string& reply, const std::string& valueName,
               RegistryValueResultEx& value);

// Every member of the object "result", with its "dataType"; any failure is
// "CantParseJSON". Nothing is added to `entries` unless all members were read.
void readValueEntries(std::int32_t status, const std::string& reply, DictionaryEx& entries);

// Every member of the object "result", with data type 0; JSON failures stay as
// the JSON layer raised them.
void readKeyEntries(std::int32_t status, const std::string& reply, DictionaryEx& entries);

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail
