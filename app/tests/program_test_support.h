// The one private home every program test runs LumoraVideo in (folders, environment,
// settings, log), the items it reports, input through the X server, and the checks of its end.
#pragma once

#include "lumora/base/data_paths.h"
#include "program_output_checks.h"

#include <QtTest>

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

#include <csignal>
#include <optional>

namespace program_test {

// The home, data, configuration, runtime and temporary folders of one run, all inside a
// temporary folder, and the environment that points the program there.
class ProgramHome {
public:
    bool prepare(int patternCameras) {
        if (!dir_.isValid() || !QDir().mkpath(dir_.filePath("tmp")))
            return false;
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "xcb");
        env_.insert("HOME", dir_.path());
        // A user's home as the program first meets it: every cache below it, and no
        // opt-out of the inference runtime's telemetry that the program does not set itself.
        env_.remove("XDG_CACHE_HOME");
        env_.remove("ORT_DISABLE_TELEMETRY");
        env_.insert("XDG_DATA_HOME", dir_.filePath("data"));
        env_.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env_.insert("LUMORA_RUNTIME_DIR", dir_.filePath("run"));
        env_.insert("LUMORA_REGISTRY_DIR", dir_.filePath("registry"));
        env_.insert("TMPDIR", dir_.filePath("tmp"));
        // The frame ring of this run only, shared by the program and the reader.
        env_.insert("LUMORA_SHM_NAMESPACE", QString("program%1").arg(QCoreApplication::applicationPid()));
        env_.insert("LUMORA_PATTERN_CAMERAS", QString::number(patternCameras));
        env_.insert("LUMORA_TEST_GEOMETRY_FILE", dir_.filePath("items.json"));
        // The texts the tests look for are the English ones.
        env_.insert("LANGUAGE", "en");
        // Not a first start: the tutorial would cover the camera pictures.
        return setSetting("appSettings/isFirstStart", false);
    }

    // Set before the program starts, on top of the private home's environment.
    void setEnvironment(const QString& name, const QString& value) { env_.insert(name, value); }

    bool setSetting(const QString& key, const QVariant& value) const {
        QSettings settings(dir_.filePath("data/VE Rud/TQ Lumora Video/VE Rud/TQ Lumora Video.ini"),
                           QSettings::IniFormat);
        settings.setValue("version", QString(kSettingsVersion));
        settings.setValue(key, value);
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // The folder that holds the home and every other folder of the run.
    QString path() const { return dir_.path(); }
    const QProcessEnvironment& environment() const { return env_; }

    QString readLog() const {
        const QDir logs(dir_.filePath("data/TQ/LumoraVideo/logs"));
        const QStringList users = logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (users.isEmpty())
            return {};
        QFile file(logs.filePath(users[0] + "/tqlv.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

// A visible named item of the program's windows, in screen coordinates.
struct ReportedItem {
    QRectF rect;
    bool enabled = false;
    QString text;
    bool checked = false; // for items that can be checked
};

// The first visible item of that name in the program's latest report.
inline std::optional<ReportedItem> reportedItem(const ProgramHome& home, const QString& name) {
    QFile file(home.filePath("items.json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonArray items = QJsonDocument::fromJson(file.readAll()).object().value("items").toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value("name").toString() != name)
            continue;
        return ReportedItem{QRectF(item.value("x").toDouble(), item.value("y").toDouble(),
                                   item.value("width").toDouble(), item.value("height").toDouble()),
                            item.value("enabled").toBool(), item.value("text").toString(),
                            item.value("checked").toBool()};
    }
    return std::nullopt;
}

// A failed check tells the end of the program's log as a warning: QtTest cuts a
// failure's own message at 1024 bytes, which left only the start of a quoted log tail.
template <typename Home> bool toldWithLog(bool ok, const Home& home, const QString& what) {
    if (!ok)
        qWarning().noquote() << what << "; the log ends:\n" << home.readLog().right(4000);
    return ok;
}

// Waits until the program's log holds `text` at least `count` times.
template <typename Home> bool waitForLog(const Home& home, const QString& text, int deadlineMs, int count = 1) {
    QDeadlineTimer deadline(deadlineMs);
    while (home.readLog().count(text) < count) {
        if (deadline.hasExpired())
            return toldWithLog(false, home, QString("\"%1\" not logged %2 times in time").arg(text).arg(count));
        QTest::qWait(200);
    }
    return true;
}

// The seconds a recording pill shows at the end of its text ("... 00:01:05"), or -1.
// The report is written a few times a second, so a loaded machine may skip a second:
// wait for a count reached, never for one exact text.
inline int recordedSeconds(const ReportedItem& pill) {
    const QStringList parts = pill.text.section(' ', -1).split(':');
    if (parts.size() != 3)
        return -1;
    int seconds = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok)
            return -1;
        seconds = seconds * 60 + value;
    }
    return seconds;
}

// Waits for the program to report a visible item of that name for which `condition` holds.
template <typename Condition>
bool waitForItem(const ProgramHome& home, const QString& name, int deadlineMs, Condition condition) {
    QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        const auto item = reportedItem(home, name);
        if (item && condition(*item))
            return true;
        QTest::qWait(100);
    }
    toldWithLog(false, home, "no " + name + " in time");
    return false;
}

// Waits until no visible item of that name is reported.
inline bool waitGone(const ProgramHome& home, const QString& name, int deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        if (!reportedItem(home, name))
            return true;
        QTest::qWait(100);
    }
    toldWithLog(false, home, name + " still shown");
    return false;
}

inline bool xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// A left click in the middle of a reported item, through the X server's own input.
inline bool click(const ReportedItem& item) {
    const QPointF centre = item.rect.center();
    return xdotool({"mousemove", "--sync", QString::number(qRound(centre.x())), QString::number(qRound(centre.y())),
                    "click", "1"});
}

// Text typed into the item under the pointer, replacing what it held.
inline bool typeText(const QString& text) {
    return xdotool({"key", "ctrl+a", "BackSpace"}) && xdotool({"type", "--delay", "20", text});
}

// Clicked where it rests, enabled: the busy cover swallows every press until the start-up
// work is done, and a popup grows into place as it opens.
inline bool clickWhenResting(const ProgramHome& home, const QString& name, int deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    std::optional<ReportedItem> last;
    while (!deadline.hasExpired()) {
        const auto item = reportedItem(home, name);
        if (item && item->enabled && last && item->rect == last->rect && !reportedItem(home, "busyLoading"))
            return click(*item);
        last = item;
        QTest::qWait(300);
    }
    toldWithLog(false, home, name + " never rested");
    return false;
}

// The whole screen of the test's X server.
inline QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The screen saved as a PNG file; false when it is all black or cannot be written.
inline bool saveScreenshot(const QString& path) {
    const QImage image = grabScreen();
    return !allBlack(image) && image.save(path);
}

// What ffprobe reads of a recording's streams (type and duration); empty when it cannot.
inline QJsonObject probeStreams(const QString& file) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type,duration", "-of", "json", file});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

// The pattern cameras are strongly coloured where the interface is grey, dark or one
// accent blue.
inline bool stronglyColoured(QRgb pixel) {
    return QColor(pixel).hsvSaturation() >= 100;
}

// The share of a screenshot that is strongly coloured.
inline double colourfulShare(const QImage& image) {
    qint64 colourful = 0;
    for (int y = 0; y < image.height(); y += 4) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 4)
            colourful += stronglyColoured(row[x]) ? 1 : 0;
    }
    return double(colourful) / double(qint64(image.width() / 4) * (image.height() / 4));
}

// Ends the program as the session does; true when it shut down in its order with status 0.
inline bool terminate(QProcess& program) {
    // A program that never started has no id, and kill(0) would signal the whole group.
    if (program.processId() <= 0)
        return false;
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

// The end of a test's program: asked to quit, it must end cleanly, and its output
// must hold no QML warning. What went wrong, or empty.
inline QString endProgramCleanly(QProcess& program) {
    if (program.state() == QProcess::NotRunning)
        return QStringLiteral("the program had already ended");
    if (!terminate(program))
        return QStringLiteral("the program did not end cleanly when asked to quit");
    return firstQmlWarning(QString::fromUtf8(program.readAll()));
}

// What a test leaves running at its end: killed.
inline void killIfRunning(QProcess& program) {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// The built-in backgrounds' pictures beside the program, under the names their records give.
inline const QStringList& backgroundPictureNames() {
    static const QStringList names = {"office.jpg", "office2.jpg", "cafe.jpg", "living_room.jpg", "outdoor.jpg"};
    return names;
}

// A program folder as an installation lays it out, with stand-in models from modelDir
// under their shipped names (relative to the models folder, "bkg/TQBkgSeg.edat"): the
// program looks for its models and pictures beside itself. The program is linked in when
// the file system allows it, else copied; its translations and pictures are links to the
// build's. Empty when something could not be made.
inline QString programFolderWithModels(const QString& folder, const QString& modelDir, const QStringList& models) {
    const QDir app(folder);
    if (!app.mkpath("models"))
        return {};
    const QString program = app.filePath("LumoraVideo");
    if (::link(LUMORA_VIDEO_PROGRAM, QFile::encodeName(program).constData()) != 0 &&
        !QFile::copy(LUMORA_VIDEO_PROGRAM, program))
        return {};
    const QDir built(QFileInfo(LUMORA_VIDEO_PROGRAM).absolutePath());
    for (const QString& name : QStringList{"language", "brb.png"} + backgroundPictureNames()) {
        if (!QFile::link(built.filePath(name), app.filePath(name)))
            return {};
    }
    for (const QString& model : models) {
        const QString target = app.filePath("models/" + model);
        if (!app.mkpath(QFileInfo(target).path()) ||
            !QFile::copy(QDir(modelDir).filePath(QFileInfo(model).fileName()), target))
            return {};
    }
    return program;
}

} // namespace program_test
