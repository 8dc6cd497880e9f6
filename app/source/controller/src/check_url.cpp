#include "lumora/controller/still_capture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <plog/Log.h>

#include <cstdlib>

namespace lumora::controller {

bool checkUrl(const QUrl& url) {
    if (!url.isValid()) {
        PLOGE << "Invalid URL: " << url.toString().toStdString();
        return false;
    }
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isDir()) {
        return true;
    }
    // An exclusive create of a name of our own: an existing file is never opened,
    // truncated or removed, and the probe removes only what it created.
    QTemporaryFile probe(path + "/~tmp" + QString::number(std::rand()) + "XXXXXX");
    if (!probe.open()) {
        PLOGE << "Path: " << url.toString().toStdString() << "has no rights";
        return false;
    }
    return true;
}

bool isSaveTarget(const QUrl& url) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isAbsolute() || file.fileName().isEmpty() || file.isDir() ||
        !file.absoluteDir().exists()) {
        PLOGE << "not a file in an existing folder: " << url.toString().toStdString();
        return false;
    }
    return checkUrl(QUrl::fromLocalFile(file.absolutePath()));
}

} // namespace lumora::controller
