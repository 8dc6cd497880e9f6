// The program's log: one rolling plog file per user below the program data folder,
// and the Qt message handler that routes Qt and QML messages into it.
#pragma once

#include <QString>
#include <QtGlobal>

namespace utils::Log {

inline constexpr int kMaxFileSize = 5 * 1024 * 1024;
inline constexpr int kMaxFiles = 3;

// Sets up plog's default logger (debug) on <program data>/logs/<user>/<fileName>.
// False when logging was set up already or a folder cannot be made; the program
// then runs without a log file.
bool InitLogging(const QString& fileName);

// The folder of this user's log files.
QString logFolder();

} // namespace utils::Log

// Writes a Qt message as one log record with the function name "qmlLog", then hands
// the bracketed text to the handler that was installed before.
void qmlLog(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs qmlLog as the Qt message handler, keeping the previous one.
void installQmlLog();
