/*
 * Prepares the places a recording is written to and works out the name it is kept under. A private
 * folder per user is made and then checked, the file itself is made by an exclusive create, and
 * the kept name is built from the recording's name and the videos folder. The functions share no
 * state: a failure is an empty string or false, which the caller has to test before using the
 * result.
 */
#include "lumora/controller/recording_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <plog/Log.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::controller {

QString recordingFolder(const QString& tempFolder) {
    const QString folder = tempFolder + QStringLiteral("/LumoraVideo-") + QString::number(::getuid());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        PLOGE << "cannot create the recording folder " << folder.toStdString() << ": " << std::strerror(errno);
        return {};
    }
    struct stat info {};
    // A folder that was already there passed the step above, so its owner and mode are checked
    // here. lstat looks at a link itself, so a link to a folder fails S_ISDIR. Mode 0755 gives
    // 0755 & 077 = 055 and is refused; 0700 gives 0.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0) {
        PLOGE << "the recording folder " << folder.toStdString() << " is not this user's private folder";
        return {};
    }
    return folder;
}

QString keptRecordingPath(const QString& recordingPath, const QString& videosFolder) {
    if (videosFolder.isEmpty()) {
        return {};
    }
    // Only the last suffix goes: "a.b_temp.mkv" becomes "a.b_temp", then "a.b", and the result
    // ends in "/a.b.mp4".
    QString name = QFileInfo(recordingPath).completeBaseName();
    if (name.endsWith(QLatin1String("_temp"))) {
        name.chop(5);
    }
    return videosFolder + QLatin1Char('/') + name + QStringLiteral(".mp4");
}

QString videosFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return folder;
}

bool createRecordingFile(const QString& path) {
    // O_EXCL makes the create fail when the name exists, even as a dangling link, so no older file
    // is opened or cut short.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        PLOGE << "cannot create the recording file " << path.toStdString() << ": " << std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace lumora::controller
