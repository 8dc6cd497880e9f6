/*
 * Empties the folder that holds the configuration file while keeping that file. The folder must
 * first pass a check of its name, parent, kind and owner against the store root; then its listed
 * entries are removed one by one. The configuration lock is held throughout, so no operation that
 * takes it can run in between.
 */
#include "lutransforms/support/transformer_config.h"

#include "lutransforms/support/transform_log.h"

#include "rinvo/file_utils.h"
#include "rinvo/text_convert.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tqlu::qlm {

namespace fs = std::filesystem;

namespace {

// Only the user's own folder directly below the store is ever emptied: a path
// that was never set, a folder elsewhere, a link or another user's folder is refused.
bool isOwnUserFolder(const fs::path& folder, const fs::path& root) {
    // A folder "/store/.." has the parent "/store" and would pass the next comparison, though it
    // means the folder above.
    if (root.empty() || folder.filename().empty() || folder.filename() == "." || folder.filename() == "..")
        return false;
    if (folder.parent_path().lexically_normal() != root.lexically_normal())
        return false;
    // lstat describes a link itself, where stat would report the directory it points to.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

void removeEntry(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error || !fs::exists(status))
        return; // inside a folder removed before
    // The status does not follow links, so a link or other special entry matches neither branch
    // and stays, without an error.
    if (fs::is_directory(status))
        fs::remove_all(entry, error);
    else if (fs::is_regular_file(status))
        fs::remove(entry, error);
    if (error)
        throw fs::filesystem_error("remove", entry, error);
}

} // namespace

void TransformerConfig::clearStoreFolder() {
    const std::lock_guard lock(configMutex);
    const fs::path file(filePath);
    const fs::path folder = fs::path(filePath).parent_path();
    const std::string name = file.filename().string();

    std::error_code error;
    const bool exists = fs::exists(folder, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw fs::filesystem_error("status", folder, error);
    if (!exists)
        return;
    // An empty name would be found in every path below, so no entry would be removed.
    if (name.empty() || !isOwnUserFolder(folder, fs::path(storeRoot))) {
        LT_LOGE << "refuse to clear store folder:" << folder.string();
        return;
    }

    std::vector<std::wstring> entries;
    Rinvo::listFiles(folder.wstring(), entries, true);
    for (const std::wstring& entry : entries) {
        // The name is sought in the whole path: beside "a.ini", an entry "a.ini.bak" stays too.
        if (Rinvo::toNarrow(entry).find(name) != std::string::npos)
            continue;
        removeEntry(fs::path(entry));
    }
}

} // namespace tqlu::qlm
