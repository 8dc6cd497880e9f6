// Request texts of the launch commands.
#pragma once

#include "launcher_native_sdk/records.h"

#include <string>
#include <string_view>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

// False for text with a double quote or a control character: the service puts a
// path into a command line it runs elevated, where a quote would end the path and
// start arguments of the caller's choosing.
bool isSafePathText(std::string_view text);

// Members "path", "elevated", "redirectToLocalCache", then "arguments" and
// "workingDirectory" when not empty, then "appServiceInfo".
std::string processRequest(const std::string& path, bool elevated, bool redirectToLocalCache,
                           const std::string& arguments, const std::string& workingDirectory,
                           const AppServiceInfoEx* appServiceInfo);

// Members "uri", "elevated", then "headers" when there are any, "arguments" when
// not empty, then "appServiceInfo".
std::string uriRequest(const std::string& uri, bool elevated, const DictionaryEx* headers, const std::string& arguments,
                       const AppServiceInfoEx* appServiceInfo);

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
