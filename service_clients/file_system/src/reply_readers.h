// How the file-system commands read their status and reply text.
#pragma once

#include "file_system_native_sdk/file_system_types.h"
#include "lumora/winrt/json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail {

// Non-zero status, or a reply that is not JSON: false / "". Else the member
// "result", which must be a boolean / string.
bool readLenientBoolean(std::int32_t status, const std::string& reply);
std::string readLenientString(std::int32_t status, const std::string& reply);

// Non-zero status: false. Else the reply must be JSON with a boolean "result".
bool readStrictBoolean(std::int32_t status, const std::string& reply);

// Non-zero status throws an Error with the status as its code. A reply that is not
// JSON or has no "result" leaves `listing` as it is.
void readDirectoryListing(std::int32_t status, const std::string& reply, EnumerateDirectoryResultNative& listing);

// The object and everything under "foundSubItems", depth first, flat.
std::vector<FileSystemItem> flattenItems(const lumora::winrt::json::JsonObject& top);

// The status is not looked at: the reply must hold all five members.
void readFileProperties(const std::string& reply, FileSystemObjectResultNative& properties);

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail
