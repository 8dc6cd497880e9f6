#include "lumora/shell/autostart_entry.h"
#include "lumora/testing/temp_dir.h"

#include <QtTest>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString execOf(const QString& entry) {
    for (const QString& line : entry.split('\n')) {
        if (line.startsWith("Exec="))
            return line.mid(5);
    }
    return {};
}

} // namespace

class AutostartEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = QString::fromStdString(dir_.file("config" + std::to_string(++run_))); }

    // The value as it stands in the file: quoted, then string-escaped, `%` doubled.
    void execQuotesThePath_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/lumora/LumoraVideo"
                               << R"("/opt/lumora/LumoraVideo" autoStartWithSystem)";
        QTest::newRow("blank") << "/home/a b/LumoraVideo"
                               << R"("/home/a b/LumoraVideo" autoStartWithSystem)";
        QTest::newRow("double quote") << R"(/x/"q"/L)"
                                      << R"("/x/\\"q\\"/L" autoStartWithSystem)";
        QTest::newRow("dollar and backtick") << "/x/$HOME/`id`/L"
                                             << R"("/x/\\$HOME/\\`id\\`/L" autoStartWithSystem)";
        QTest::newRow("backslash") << R"(/x/a\b/L)"
                                   << R"("/x/a\\\\b/L" autoStartWithSystem)";
        QTest::newRow("percent") << "/x/100%u/L"
                                 << R"("/x/100%%u/L" autoStartWithSystem)";
        QTest::newRow("newline") << "/x/a\nb/L"
                                 << R"("/x/a\nb/L" autoStartWithSystem)";
    }
    void execQuotesThePath() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(autostart::execLine(program), exec);
        QVERIFY(autostart::add(config_, program));
        QCOMPARE(execOf(readAll(autostart::entryPath(config_))), exec);
    }

    void entryIsADesktopEntry() {
        QVERIFY(autostart::add(config_, "/opt/lumora/LumoraVideo"));
        const QString path = config_ + "/autostart/lumora-video.desktop";
        QCOMPARE(autostart::entryPath(config_), path);
        const QString text = readAll(path);
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nName=TQ Lumora Video\n"));
    }

    void removeTakesTheEntryAwayAndAbsentIsSuccess() {
        QVERIFY(autostart::add(config_, "/opt/lumora/LumoraVideo"));
        QVERIFY(autostart::remove(config_));
        QVERIFY(!QFileInfo::exists(autostart::entryPath(config_)));
        QVERIFY(autostart::remove(config_));
    }

    // A folder in the entry's place cannot be deleted as a file, not even by root.
    void removeFailureIsReported() {
        QVERIFY(QDir().mkpath(autostart::entryPath(config_)));
        QVERIFY(!autostart::remove(config_));
        QVERIFY(QFileInfo(autostart::entryPath(config_)).isDir());
    }

    void updateFollowsAMovedProgram() {
        QVERIFY(autostart::add(config_, "/old place/LumoraVideo"));
        QVERIFY(autostart::update(config_, "/new place/LumoraVideo"));
        QCOMPARE(execOf(readAll(autostart::entryPath(config_))), R"("/new place/LumoraVideo" autoStartWithSystem)");
    }

    void updateWritesNoEntryThatWasNotThere() {
        QVERIFY(!autostart::update(config_, "/opt/lumora/LumoraVideo"));
        QVERIFY(!QFileInfo::exists(autostart::entryPath(config_)));
    }

    void updateDeletesADamagedEntry() {
        QDir().mkpath(config_ + "/autostart");
        {
            QFile file(autostart::entryPath(config_));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop E");
        }
        QVERIFY(!autostart::update(config_, "/opt/lumora/LumoraVideo"));
        QVERIFY(!QFileInfo::exists(autostart::entryPath(config_)));
    }

private:
    lumora::test::TempDir dir_;
    QString config_;
    int run_ = 0;
};

QTEST_GUILESS_MAIN(AutostartEntryTest)
#include "autostart_entry_test.moc"
