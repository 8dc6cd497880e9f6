// The password of encrypted model archives. It is a setting of the host, never part
// of the code: the host sets it, or it comes from the environment variable below.
#pragma once

#include <tqlu/security/security_export.h>

#include <string>

namespace tqlu::security {

// Read at every unpack when the host has set no password.
inline constexpr const char* kArchivePasswordEnv = "LUMORA_MODEL_ARCHIVE_PASSWORD";

// Sets the password for every later unpack in this process (thread-safe). An empty
// password removes the host's setting, so the environment variable applies again.
LUSECURITY_API void setArchivePassword(std::string password);

} // namespace tqlu::security
