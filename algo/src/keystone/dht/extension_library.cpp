/*
 * Names the voting library's file and clears a configured library path that does not lie directly
 * in the application folder.
 */
#include "keystone/dht/extension_library.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Symbolic links and ".." resolved as far as the path exists.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    // An empty result stands for failure, which the caller treats like a path outside the folder.
    return error ? fs::path() : resolved;
}

} // namespace

fs::path ExtensionLibraryPath(const fs::path& appDir) {
    return appDir / "libHoughops.so";
}

void KeepExtensionInAppFolder(_InferenceParam& param) {
    fs::path& library = param.vinoParam.customLibPath;
    if (library.empty())
        return;
    const fs::path appDir = AlgoConfigs::m_appPath.get();
    const fs::path resolved = Resolved(library);
    // Links are resolved before comparing, and subfolders do not count: with /app as the folder,
    // /app/a.so passes and /app/sub/a.so is dropped.
    if (!appDir.empty() && !resolved.empty() && resolved.parent_path() == Resolved(appDir))
        return;
    ALGO_LOGW << "customLibPath is not in the application folder, ignored: " << PathToUtf8(library);
    library.clear();
}
