#include "lumora/shell/process_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace utils {

namespace {

// The file name of the program a /proc entry runs: argv[0]'s, else the kernel's
// short name (cut at 15 characters).
QString executableOf(const QString& procEntry) {
    QFile cmdline(procEntry + "/cmdline");
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray first = cmdline.readAll().split('\0').value(0);
        if (!first.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    QFile comm(procEntry + "/comm");
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

} // namespace

bool isProcessRunning(const QString& executableName) {
    const QDir proc("/proc");
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (isPid && executableOf(proc.filePath(entry)).compare(executableName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace utils
