/*
 * Creates, refreshes and removes the desktop entry that starts the program at log-on, below the
 * configuration folder the caller names. add and update build the same text and replace the file
 * in one step, but update does so only where an entry already exists, so it does not turn
 * autostart on by itself. The program path passes through two layers of escaping on its way to the
 * Exec line, and their order matters.
 */
#include "lumora/shell/autostart_entry.h"

#include <plog/Log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace autostart {

namespace {

// Inside a quoted argument these four need a backslash in front.
QString quoteArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The general escapes of a string value, applied after the quoting; a `%` stays literal
// only doubled, as the Exec key reads `%x` as a field code.
QString escapeStringValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'%')
            escaped += QStringLiteral("%%");
        else
            escaped += c;
    }
    return escaped;
}

// Only a line that begins exactly with Exec= counts; TryExec= or a commented line does not.
bool hasExecKey(const QByteArray& text) {
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("Exec="))
            return true;
    }
    return false;
}

bool write(const QString& path, const QString& program) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        PLOGE << "Unable to write the autostart entry.";
        return false;
    }
    file.write(entryText(program));
    // QSaveFile writes to a temporary file until commit puts it in place, so a failure leaves an
    // earlier entry intact. commit also reports a write that failed above.
    if (!file.commit()) {
        PLOGE << "Unable to write the autostart entry.";
        return false;
    }
    return true;
}

} // namespace

QString entryPath(const QString& configFolder) {
    return configFolder + QStringLiteral("/autostart/lumora-video.desktop");
}

QString execLine(const QString& program) {
    // The quoting goes first and the general escapes then double its backslashes: /opt/a$b becomes
    // "/opt/a\$b" and then "/opt/a\\$b". The start argument is appended as it is, so it must need
    // no quoting.
    return escapeStringValue(quoteArgument(program)) + u' ' + QLatin1String(kStartArgument);
}

QByteArray entryText(const QString& program) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + QLatin1String(kEntryName) + u'\n';
    text += QStringLiteral("Exec=") + execLine(program) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool add(const QString& configFolder, const QString& program) {
    const QString path = entryPath(configFolder);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        PLOGE << "Unable to create the autostart folder.";
        return false;
    }
    return write(path, program);
}

bool remove(const QString& configFolder) {
    const QString path = entryPath(configFolder);
    // exists follows links and is false for a dangling one, so isSymLink is asked as well. Having
    // no entry counts as success.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (!QFile::remove(path)) {
        PLOGE << "Failed to delete the autostart entry.";
        return false;
    }
    return true;
}

bool update(const QString& configFolder, const QString& program) {
    const QString path = entryPath(configFolder);
    QFile file(path);
    if (!file.exists()) {
        PLOGI << "Not found autostart entry " << kEntryName;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        PLOGE << "Failed to open the autostart entry.";
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    // An entry without a command is deleted, not rewritten, so autostart then stays off until add
    // is called.
    if (!hasExecKey(text)) {
        PLOGW << "Found invalid autostart entry, maybe something corrupted, now delete it.";
        QFile::remove(path);
        return false;
    }
    return write(path, program);
}

} // namespace autostart
