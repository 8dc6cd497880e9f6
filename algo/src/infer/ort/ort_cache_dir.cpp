/*
 * Keeps a model's cache entries as files in a folder named after the cache key, for as long as the
 * object lives. The key and the entry names are checked before they are joined to a path, so that
 * each stays a direct child of its folder. Modes are set explicitly after creation, which makes
 * the result independent of the umask.
 */
#include "ort_cache_dir.h"

#include <tqlu/security/entry_name.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnlyDir = 0700;
constexpr mode_t kOwnerOnlyFile = 0600;

// Call it right after the failed system call, since another call in between may change errno.
[[noreturn]] void ThrowLastError(const char* operation, const fs::path& path) {
    throw fs::filesystem_error(operation, path, std::error_code(errno, std::generic_category()));
}

// A folder that must not exist yet; the mode is set explicitly since the umask may
// strip the owner's own rights.
void MakeNewOwnerOnlyDirectory(const fs::path& folder) {
    // If something takes the name again after the removal, mkdir fails and the constructor throws
    // instead of using it.
    if (::mkdir(folder.c_str(), kOwnerOnlyDir) != 0)
        ThrowLastError("mkdir", folder);
    if (::chmod(folder.c_str(), kOwnerOnlyDir) != 0)
        ThrowLastError("chmod", folder);
}

// A single write may take only a part: if 4096 of 10000 bytes go out, the loop moves on by 4096
// and tries the remaining 5904. An interrupted call is repeated.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

OrtCacheKeyDir::OrtCacheKeyDir(const fs::path& cacheDir, const std::string& key) {
    if (!tqlu::security::isPlainEntryName(key))
        throw std::invalid_argument("The cache key is not a plain name.");
    const fs::path path = cacheDir / key;
    // Neither someone else's folder nor a link planted in its place is reused.
    fs::remove_all(path);
    MakeNewOwnerOnlyDirectory(path);
    m_path = path;
}

OrtCacheKeyDir::~OrtCacheKeyDir() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

bool OrtCacheKeyDir::WriteEntry(const std::string& name, const std::string& content) const {
    if (!tqlu::security::isPlainEntryName(name))
        throw std::invalid_argument("The archive entry name is not a plain name.");
    const fs::path file = m_path / name;
    // O_EXCL makes a second entry of the same name fail rather than overwrite the first.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, kOwnerOnlyFile) == 0 && WriteAll(fd, content);
    // The close comes first in the expression so that the descriptor is released even after a
    // failed write.
    return ::close(fd) == 0 && written;
}
