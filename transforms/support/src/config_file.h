// One read or one read-change-write of the configuration file, for the store's
// operations (which hold its lock around these).
#pragma once

#include <functional>
#include <string>

namespace Rinvo {
class Settings;
}

namespace tqlu::qlm {

// False without a file or when the file cannot be read as INI; else the reader's result.
bool readConfigFile(const std::wstring& path, const std::function<bool(const Rinvo::Settings&)>& read);
// Starts from the file (or from nothing when it is missing or unreadable), applies
// the change and writes the whole file when the change succeeded.
bool editConfigFile(const std::wstring& path, const std::function<bool(Rinvo::Settings&)>& change);

} // namespace tqlu::qlm
