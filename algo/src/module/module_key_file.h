// What every module's reader of its own INI keys shares: the file it works on (set
// under the module's reader lock by its callers), loading that file whole, and the
// record of a missing key.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace Rinvo {
class Settings;
}

class ModuleKeyFile {
public:
    ModuleKeyFile(const ModuleKeyFile&) = delete;
    ModuleKeyFile& operator=(const ModuleKeyFile&) = delete;

    void SetPath(const std::filesystem::path& configFile);

protected:
    ModuleKeyFile() = default;
    ~ModuleKeyFile() = default;

    std::filesystem::path Path() const;
    // False without a record when the file is missing; false with one when it
    // cannot be read.
    bool Load(Rinvo::Settings& settings) const;
    // Loads the file when it exists (else starts empty), lets edit set its keys, and
    // writes it back; false when any step fails.
    bool Update(const std::function<void(Rinvo::Settings&)>& edit) const;
    // Logs "Read <section>: <key> param failed." under tag and returns false.
    static bool Missing(const char* tag, const std::string& section, const std::string& key);

private:
    mutable std::mutex m_pathMutex;
    std::filesystem::path m_configFile;
};
