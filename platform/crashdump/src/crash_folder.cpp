/*
 * Makes and checks the folder that crash reports go to, and builds its per-user default path.
 */
#include "lumora/crashdump/crash_handler.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::crashdump {

std::optional<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path parent = folder.parent_path();
    // A failure here is not examined, because mkdir below then fails too and the folder is
    // refused.
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    // Opened without following a link, so a link planted in the folder's place is refused.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // The checks query the open descriptor, not the path, so they describe the very folder that
    // was opened even if the name is replaced meanwhile.
    const bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
                    (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return folder;
}

std::filesystem::path userTempFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::filesystem::path base = (tmp && *tmp) ? tmp : "/tmp";
    return base / (name + "-" + std::to_string(::geteuid()));
}

} // namespace lumora::crashdump
