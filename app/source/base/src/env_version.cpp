/*
 * Reads the application's version from its own executable, found through /proc/self/exe; a link
 * that cannot be read and a missing or empty version are logged and give an empty string.
 */
#include "lumora/base/env_version.h"

#include "rinvo/file_version.h"

#include <plog/Log.h>

#include <filesystem>
#include <system_error>

namespace utils {

std::string getVersion() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto version = error ? std::nullopt : Rinvo::getFileVersion(self.string());
    if (!version || version->empty()) {
        PLOGE << "get application version failed, app location: " << self.string();
        return {};
    }
    return *version;
}

} // namespace utils
