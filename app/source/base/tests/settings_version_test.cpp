#include "lumora/base/data_paths.h"

#include <QtTest>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

class SettingsVersionTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_.filePath("settings"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }

    void resetsUnlessVersionMatches_data() {
        QTest::addColumn<QByteArray>("fileText");
        QTest::addColumn<bool>("keepsOtherKeys");
        QTest::newRow("first start, no file") << QByteArray() << false;
        QTest::newRow("other version") << QByteArray("[General]\nversion=3100\nwindowInfo=1\n") << false;
        QTest::newRow("number written by hand") << QByteArray("[General]\nversion=3101\nwindowInfo=1\n") << true;
        QTest::newRow("quoted text") << QByteArray("[General]\nversion=\"3101\"\nwindowInfo=1\n") << true;
    }
    void resetsUnlessVersionMatches() {
        QFETCH(QByteArray, fileText);
        QFETCH(bool, keepsOtherKeys);
        const QString file = QSettings().fileName();
        QFile::remove(file);
        if (!fileText.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(fileText);
        }

        checkQSettingVersion();

        QSettings reread;
        QCOMPARE(reread.value("version").toString(), QString("3101"));
        QCOMPARE(reread.contains("windowInfo"), keepsOtherKeys);
        if (!keepsOtherKeys)
            QCOMPARE(reread.allKeys(), QStringList{"version"});
    }

    void programDataFolderIsPrivate() {
        const QString path = utils::createProgramDataPath();
        QCOMPARE(path, home_.filePath("data/TQ/LumoraVideo"));
        struct stat info {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    void programDataFolderOpenToOthersIsRefused() {
        QVERIFY(QDir().mkpath(home_.filePath("data/TQ/LumoraVideo")));
        ::chmod(home_.filePath("data/TQ/LumoraVideo").toLocal8Bit().constData(), 0777);
        QVERIFY(utils::createProgramDataPath().isEmpty());
        ::chmod(home_.filePath("data/TQ/LumoraVideo").toLocal8Bit().constData(), 0700);
    }

private:
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(SettingsVersionTest)
#include "settings_version_test.moc"
