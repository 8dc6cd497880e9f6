// Unpacks a model archive in memory into its named entries.
#pragma once

#include <tqlu/security/security_export.h>

#include <map>
#include <string>

namespace tqlu::security {

// Reads the archive at archivePath (a ZIP file whose entries may be AES-encrypted with
// the archive password) and unpacks every entry, name -> content, both arbitrary bytes.
//
// All or nothing: on success entries holds exactly the archive's entries (whatever it
// held before is replaced); on any failure entries is left as it was and, when error is
// given, *error says why. The reason never contains the password.
//
// Refused: files that are no readable ZIP archive, truncated or corrupt data, wrong or
// missing passwords, encryption other than AES, entry names that could act as paths
// (empty, ".", containing "/", "\", ".." or control characters), duplicate names, and
// sizes beyond the bounds of archive_limits.h.
LUSECURITY_API bool decryptFiles(const std::string& archivePath, std::map<std::string, std::string>& entries,
                                 std::string* error = nullptr);

} // namespace tqlu::security
