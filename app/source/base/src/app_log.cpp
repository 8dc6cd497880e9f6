/*
 * Writes the process log to a rolling file in a folder per user and brings Qt's own messages into
 * the same file. InitLogging creates the folders from the outside in and then starts plog.
 * installQmlLog puts qmlLog in front of the handler Qt had, and qmlLog passes each message on to
 * that handler after logging it. Messages reach the file only after InitLogging has succeeded,
 * because the log macros do nothing without a plog instance.
 */
#include "lumora/base/app_log.h"

#include "lumora/base/data_paths.h"
#include "lumora/base/tagged_log.h"

#include <plog/Appenders/RollingFileAppender.h>
#include <plog/Formatters/TxtFormatter.h>
#include <plog/Init.h>

#include <QDateTime>
#include <QDir>

#include <cstdio>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

using Appender = plog::RollingFileAppender<plog::TxtFormatter>;

// Null means there is nothing to forward to. It must not become qmlLog itself, or forwarding would
// recurse without end.
QtMessageHandler previousHandler = nullptr;

QString userName() {
    char buffer[1024];
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves found null, so both are
    // checked. The name points into buffer and is copied out before returning.
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::geteuid());
}

bool makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    // Goes to standard output because plog is not running yet while the folders are made.
    std::printf("create directory failed: %s.\n", folder.toLocal8Bit().constData());
    return false;
}

plog::Severity severityOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return plog::debug;
    case QtWarningMsg:
        return plog::warning;
    case QtCriticalMsg:
        return plog::error;
    case QtFatalMsg:
        return plog::fatal;
    case QtInfoMsg:
        return plog::info;
    }
    return plog::none;
}

} // namespace

namespace utils::Log {

QString logFolder() {
    return QDir(getProgramDataPath()).absolutePath() + "/logs/" + userName();
}

bool InitLogging(const QString& fileName) {
    if (plog::get()) {
        PLOGI << "Don't InitLogging again";
        return false;
    }
    const QString dataPath = createProgramDataPath();
    if (dataPath.isEmpty()) {
        std::printf("create directory failed: %s.\n", getProgramDataPath().toLocal8Bit().constData());
        return false;
    }
    const QString logs = dataPath + QDir::separator() + "logs";
    if (!makeFolder(logs))
        return false;
    const QString folder = logs + "/" + userName();
    if (!makeFolder(folder))
        return false;

    // plog keeps the bare pointer it is given, so the appender has to outlive this call.
    static std::unique_ptr<Appender> appender;
    appender = std::make_unique<Appender>((folder + "/" + fileName).toLocal8Bit().constData(), kMaxFileSize, kMaxFiles);
    plog::init(plog::debug, appender.get());
    PLOGI << "\n\n" << std::string(122, '-');
    PLOGI << "InitLogging";
    return true;
}

} // namespace utils::Log

void qmlLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString text = QString("[%1 File:%2  Line:%3  Function:%4]:  %5")
                             .arg(QDateTime::currentDateTime().toString("MM-dd hh:mm:ss"),
                                  QString::fromUtf8(context.file ? context.file : ""), QString::number(context.line),
                                  QString::fromUtf8(context.function ? context.function : ""), message);
    TAGGED_LOG(severityOf(type), "qmlLog") << text.toStdString();
    if (previousHandler)
        previousHandler(type, context, text);
}

void installQmlLog() {
    QtMessageHandler previous = qInstallMessageHandler(qmlLog);
    // On a repeated install Qt hands back qmlLog, and the handler remembered earlier is kept.
    if (previous != qmlLog)
        previousHandler = previous;
}
