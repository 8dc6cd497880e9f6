#include "system_directory.h"

#include <unistd.h>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail {

std::optional<std::string> systemDirectory() {
    char buffer[260];
    std::size_t needed = confstr(_CS_PATH, buffer, sizeof buffer);
    if (needed == 0 || needed > sizeof buffer)
        return std::nullopt;
    std::string searchPath(buffer);
    std::string first = searchPath.substr(0, searchPath.find(':'));
    if (first.empty() || first.front() != '/')
        return std::nullopt;
    return first;
}

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK::detail
