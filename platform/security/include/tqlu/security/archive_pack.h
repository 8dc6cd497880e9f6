// Writes model archives that decryptFiles reads back.
#pragma once

#include <tqlu/security/security_export.h>

#include <map>
#include <optional>
#include <string>

namespace tqlu::security {

// Writes entries (name -> content) as a ZIP archive to archivePath, replacing the file
// only once the whole archive is written. With a password every entry is AES-256
// encrypted; without one the entries are stored plainly. Names and sizes follow the
// rules decryptFiles enforces, so whatever packs also unpacks. On failure returns false,
// writes nothing and, when error is given, *error says why (never with the password).
LUSECURITY_API bool packArchive(const std::string& archivePath, const std::map<std::string, std::string>& entries,
                                const std::optional<std::string>& password, std::string* error = nullptr);

} // namespace tqlu::security
