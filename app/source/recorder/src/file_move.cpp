#include "lumora/recorder/file_move.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::recorder {

namespace {

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Puts `from` at `to` on one file system. Without `replace`, an existing `to` stays and
// the call fails with EEXIST, with no window between the check and the move.
int renameInPlace(const QByteArray& from, const QByteArray& to, bool replace) {
    if (replace) {
        return ::rename(from.constData(), to.constData());
    }
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // A file system without the no-replace rename: a hard link fails on an existing name.
    if (::link(from.constData(), to.constData()) != 0) {
        return -1;
    }
    ::unlink(from.constData());
    return 0;
}

QString copyAcross(const QString& from, const QString& to, bool replace) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return source.errorString();
    }
    QTemporaryFile copy(QFileInfo(to).absolutePath() + "/.lumora-move-XXXXXX");
    if (!copy.open()) {
        return copy.errorString();
    }
    char buffer[1 << 16];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            return source.errorString();
        }
        if (read == 0) {
            break;
        }
        if (copy.write(buffer, read) != read) {
            return copy.errorString();
        }
    }
    struct stat sourceStat {};
    if (::fstat(source.handle(), &sourceStat) == 0) {
        ::fchmod(copy.handle(), sourceStat.st_mode & 07777);
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0) {
        return copy.errorString();
    }
    if (renameInPlace(QFile::encodeName(copy.fileName()), QFile::encodeName(to), replace) != 0) {
        return errnoText(errno);
    }
    copy.setAutoRemove(false);
    source.close();
    QFile::remove(from);
    return {};
}

} // namespace

QString moveFile(const QString& from, const QString& to, bool replace) {
    if (renameInPlace(QFile::encodeName(from), QFile::encodeName(to), replace) == 0) {
        return {};
    }
    const int error = errno;
    if (error != EXDEV) {
        return errnoText(error);
    }
    return copyAcross(from, to, replace);
}

} // namespace lumora::recorder
