/*
 * Saves a block of bytes so that the target name shows either its former content or the complete
 * new one. The bytes go to a newly made neighbour, which is flushed and closed before a rename
 * puts it in place. Each step runs only if those before it succeeded, and the first errno is
 * carried through the clean-up into the SaveResult.
 */
#include "whole_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::controller {

namespace {

// A name of our own beside the target, made by an exclusive create: -1 with errno when
// none can be made.
int createAside(const QString& target, QByteArray& aside) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        // The name stays in the target's folder because rename cannot cross file systems.
        aside = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + "." + suffix);
        const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; a full disk or a missing folder ends the loop at
        // once with its errno. After 16 taken names errno is still EEXIST.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked: 4096 of 10000 moves data on by 4096 and leaves
        // 5904 for the next round.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

QString SaveResult::reason() const {
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

SaveResult putWholeFile(const QString& path, const char* data, std::size_t size) {
    const QFileInfo info(path);
    // rename would replace a link itself, so an existing link target is resolved first. A dangling
    // link has no file to resolve to and is replaced.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray aside;
    const int fd = createAside(target, aside);
    if (fd < 0) {
        return SaveResult::failure(errno);
    }
    struct stat existing {};
    const bool keepRights = ::stat(targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // fsync comes before the rename, or a crash could leave the new name on data that never
    // reached the disk. fchmod is not narrowed by the umask, so the old rights are copied exactly.
    bool done =
        (!keepRights || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved now, because close and unlink may overwrite errno.
    int error = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(aside.constData(), targetName.constData()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlink(aside.constData());
        return SaveResult::failure(error);
    }
    return SaveResult::success();
}

} // namespace lumora::controller
