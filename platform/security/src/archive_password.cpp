#include "password_source.h"

#include <tqlu/security/archive_password.h>

#include <cstdlib>
#include <mutex>

namespace tqlu::security {

namespace {

struct HostPassword {
    std::mutex mutex;
    std::string value;
};

HostPassword& hostPassword() {
    static HostPassword password;
    return password;
}

} // namespace

void setArchivePassword(std::string password) {
    HostPassword& host = hostPassword();
    std::lock_guard lock(host.mutex);
    host.value = std::move(password);
}

namespace detail {

std::optional<std::string> currentArchivePassword() {
    {
        HostPassword& host = hostPassword();
        std::lock_guard lock(host.mutex);
        if (!host.value.empty())
            return host.value;
    }
    const char* fromEnvironment = std::getenv(kArchivePasswordEnv);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return std::string(fromEnvironment);
    return std::nullopt;
}

} // namespace detail

} // namespace tqlu::security
