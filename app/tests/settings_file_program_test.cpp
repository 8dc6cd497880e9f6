// The real LumoraVideo on an X server with two pattern cameras, on the settings file it
// keeps between starts: a second start after ordinary use (both pages, a camera turned, a
// manual keystone edit left open, a recording) shows no QML warning; and a start on a file whose stored
// values have damaged bytes reaches a usable Mixer where both cameras can be placed.
// Screenshots of the Mixer after the damaged file go to the build's screenshots folder.
#include "program_test_support.h"

#include <QtTest>

#include <QColor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

using program_test::ProgramHome;
using program_test::ReportedItem;

namespace {

constexpr int kDeadlineMs = 60000;
const QString kSettingsFile = QStringLiteral("data/VE Rud/TQ Lumora Video/VE Rud/TQ Lumora Video.ini");

QImage grab() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Share of strongly coloured pixels (the pattern cameras; the interface is grey, dark or
// one blue) inside a rectangle of the screen.
double colourfulShare(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    qint64 colourful = 0;
    qint64 all = 0;
    for (int y = inside.top(); y <= inside.bottom(); y += 4) {
        for (int x = inside.left(); x <= inside.right(); x += 4) {
            colourful += QColor(image.pixel(x, y)).hsvSaturation() >= 100 ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? double(colourful) / double(all) : 0;
}

// Bytes changed as a crash or a full disk leaves them: `count` characters, spread over the
// serialised values after the "[background]" line, each overwritten in the middle of its value.
QByteArray damageSerialisedValues(QByteArray file, int count) {
    const qsizetype start = file.indexOf("[background]");
    QList<qsizetype> values;
    for (qsizetype at = file.indexOf("=@Variant(", start); at >= 0; at = file.indexOf("=@Variant(", at + 1))
        values.append(at);
    if (start < 0 || values.isEmpty())
        return {};
    const int each = std::max(1, count / int(values.size()));
    int left = count;
    for (const qsizetype at : values) {
        const qsizetype end = file.indexOf('\n', at);
        const qsizetype middle = at + (end - at) / 2;
        for (int i = 0; i < each && left > 0 && middle + i < end; ++i, --left)
            file[middle + i] = char(0x5a + i % 3);
    }
    return file;
}

} // namespace

class SettingsFileProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(SCREENSHOT_DIR)); }

    void secondStartAfterOrdinaryUseShowsNoWarning() {
        ProgramHome home;
        QVERIFY(home.prepare(2));
        QProcess program;

        // First start: the camera settings page with the camera turned and a manual keystone
        // edit started and left open, the Mixer, and a recording saved.
        QVERIFY(start(home, program));
        QVERIFY(clickWhenResting(home, "Rotate"));
        QVERIFY(clickWhenResting(home, "ManualKeystone"));
        QVERIFY(waitFor(home, "keystoneHandle0"));
        QVERIFY(clickWhenResting(home, "navTab_studio"));
        QVERIFY(waitFor(home, "layoutTile3"));
        QVERIFY(waitGone(home, "noCameraView"));
        QVERIFY(record(home));
        QVERIFY(endWithoutWarning(program));

        // Second start on what the first one left.
        QVERIFY(start(home, program));
        QVERIFY(waitFor(home, "layoutTile3"));
        QVERIFY(waitGone(home, "noCameraView"));
        QVERIFY(waitGone(home, "noCameraSource"));
        // Give the tiles' delayed work (placing, keystone restore) its time.
        QTest::qWait(3000);
        QVERIFY(endWithoutWarning(program));
        // Nothing the program wrote itself is taken for damage.
        const QString log = home.readLog();
        QVERIFY2(!log.contains("Stored value"), qPrintable(log.mid(log.indexOf("Stored value"), 400)));
    }

    void damagedSettingsFileReachesAUsableMixer() {
        ProgramHome home;
        QVERIFY(home.prepare(2));
        QVERIFY(home.setSetting("cameraSettings/curPageId", "studio"));
        QProcess program;

        // An ordinary run leaves every group of stored values in the file.
        QVERIFY(start(home, program));
        QVERIFY(waitGone(home, "noCameraView"));
        QVERIFY(program_test::terminate(program));
        QFile file(home.filePath(kSettingsFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray damaged = damageSerialisedValues(file.readAll(), 60);
        file.close();
        QVERIFY(!damaged.isEmpty());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(damaged) == damaged.size());
        file.close();

        QVERIFY(start(home, program));
        QVERIFY(waitFor(home, "layoutTile3"));
        QVERIFY(waitGone(home, "noCameraView"));
        QVERIFY(waitGone(home, "noCameraSource"));
        screenshot("program_damaged_settings_mixer.png");

        // Split, then camera 2 for source 1: the two cameras swap, and each half of the
        // preview shows one.
        QVERIFY(clickWhenResting(home, "layoutTile2"));
        QVERIFY(waitForStoredSources(home, 2, {}));
        QVERIFY(clickWhenResting(home, "pickerRow1"));
        QVERIFY(waitForStoredSources(home, 2, {"lumora-pattern-camera-2", "lumora-pattern-camera-1"}));
        QVERIFY(waitGone(home, "noCameraSource"));
        QVERIFY(waitGone(home, "noCameraView"));
        const auto preview = program_test::reportedItem(home, "drawerPreviewArea");
        QVERIFY(preview);
        const QRect box = preview->rect.toRect();
        const QRect left(box.left(), box.top(), box.width() / 2, box.height());
        const QRect right(box.left() + box.width() / 2, box.top(), box.width() / 2, box.height());
        QDeadlineTimer drawn(kDeadlineMs);
        QImage image = grab();
        while ((colourfulShare(image, left) < 0.3 || colourfulShare(image, right) < 0.3) && !drawn.hasExpired()) {
            QTest::qWait(200);
            image = grab();
        }
        QVERIFY(image.save(QString(SCREENSHOT_DIR) + "/program_damaged_settings_split.png"));
        QVERIFY2(colourfulShare(image, left) >= 0.3 && colourfulShare(image, right) >= 0.3,
                 qPrintable(
                     QString("left %1, right %2").arg(colourfulShare(image, left)).arg(colourfulShare(image, right))));
        QVERIFY(endWithoutWarning(program));
    }

private:
    static bool start(const ProgramHome& home, QProcess& program) {
        program.setProcessEnvironment(home.environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QDeadlineTimer deadline(kDeadlineMs);
        // The log of an earlier start stays in the file: count this start's line.
        const int before = home.readLog().count("open camera success");
        while (!deadline.hasExpired() && home.readLog().count("open camera success") <= before)
            QTest::qWait(200);
        if (deadline.hasExpired()) {
            qWarning().noquote() << "no camera opened; the program's output ends:"
                                 << QString::fromUtf8(program.readAll()).right(2000)
                                 << "\nand its log:" << home.readLog().right(4000);
            return false;
        }
        return waitGone(home, "busyLoading");
    }
    // Waits until the settings file holds a layout of that type whose sources name these
    // cameras (any, when none are given), each with a size on the canvas.
    static bool waitForStoredSources(const ProgramHome& home, int type, const QStringList& cameras) {
        QDeadlineTimer deadline(kDeadlineMs);
        QStringList seen;
        while (!deadline.hasExpired()) {
            const QSettings stored(home.filePath(kSettingsFile), QSettings::IniFormat);
            const QVariantMap layout = stored.value("layoutSettings/layoutConfig").toMap();
            seen.clear();
            bool sized = true;
            for (const QVariant& source : layout.value("sourceList").toList()) {
                seen.append(source.toMap().value("configId").toString());
                sized = sized && source.toMap().value("width").toDouble() > 0;
            }
            if (layout.value("type").toInt() == type && sized && seen.size() == 2 &&
                (cameras.isEmpty() || seen == cameras))
                return true;
            QTest::qWait(200);
        }
        qWarning() << "stored sources" << seen << "not" << cameras;
        return false;
    }
    static bool waitFor(const ProgramHome& home, const QString& name) {
        return program_test::waitForItem(home, name, kDeadlineMs, [](const ReportedItem&) { return true; });
    }
    static bool waitGone(const ProgramHome& home, const QString& name) {
        return program_test::waitGone(home, name, kDeadlineMs);
    }
    static bool clickWhenResting(const ProgramHome& home, const QString& name) {
        return program_test::clickWhenResting(home, name, kDeadlineMs);
    }

    // A recording of two seconds, saved from its own stop question.
    static bool record(const ProgramHome& home) {
        if (!clickWhenResting(home, "shareButton3"))
            return false;
        const bool counted =
            program_test::waitForItem(home, "recordingStateText", kDeadlineMs,
                                      [](const ReportedItem& item) { return item.text.endsWith("00:00:02"); });
        if (!counted || !clickWhenResting(home, "recordStopButton") ||
            !clickWhenResting(home, "videoConfirmAffirmativeButton"))
            return false;
        const QDir videos(home.filePath("Videos"));
        QDeadlineTimer deadline(kDeadlineMs);
        while (!deadline.hasExpired() && videos.entryList({"*.mp4"}, QDir::Files).isEmpty())
            QTest::qWait(200);
        return !videos.entryList({"*.mp4"}, QDir::Files).isEmpty() && waitGone(home, "recordingPill");
    }

    static bool endWithoutWarning(QProcess& program) {
        const QString problem = program_test::endProgramCleanly(program);
        if (!problem.isEmpty())
            qWarning().noquote() << problem;
        return problem.isEmpty();
    }

    static void screenshot(const QString& name) {
        const QImage image = grab();
        QVERIFY(!program_test::allBlack(image));
        QVERIFY(image.save(QString(SCREENSHOT_DIR) + "/" + name));
    }
};

QTEST_MAIN(SettingsFileProgramTest)
#include "settings_file_program_test.moc"
