#include "module/module_key_file.h"

#include "infer/algo_log.h"
#include "infer/guarded_call.h"
#include "infer/path_text.h"

#include "rinvo/settings.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

} // namespace

void ModuleKeyFile::SetPath(const fs::path& configFile) {
    const std::lock_guard lock(m_pathMutex);
    m_configFile = configFile;
}

fs::path ModuleKeyFile::Path() const {
    const std::lock_guard lock(m_pathMutex);
    return m_configFile;
}

bool ModuleKeyFile::Load(Rinvo::Settings& settings) const {
    const fs::path file = Path();
    if (!FileExists(file))
        return false;
    if (const std::optional<std::string> error = GuardedCall([&] { settings.readFile(PathToWide(file)); })) {
        ALGO_LOGE << "Read config failed: " << *error;
        return false;
    }
    return true;
}

bool ModuleKeyFile::Update(const std::function<void(Rinvo::Settings&)>& edit) const {
    const fs::path file = Path();
    bool written = false;
    const std::optional<std::string> error = GuardedCall([&] {
        Rinvo::Settings settings;
        if (FileExists(file))
            settings.readFile(PathToWide(file));
        edit(settings);
        written = settings.writeFile(PathToWide(file));
    });
    return !error && written;
}

bool ModuleKeyFile::Missing(const char* tag, const std::string& section, const std::string& key) {
    ALGO_LOG_TAG(plog::error, tag) << "Read " << section << ": " << key << " param failed.";
    return false;
}
