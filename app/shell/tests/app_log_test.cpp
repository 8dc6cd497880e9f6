#include "lumora/base/app_log.h"
#include "lumora/shell/mini_dump.h"

#include <plog/Log.h>

#include <QtTest>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The log is process-wide, so one program checks it from its first set-up on.
class AppLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        QVERIFY(utils::Log::InitLogging("tqlv.log"));
        installQmlLog();
        logFile_ = utils::Log::logFolder() + "/tqlv.log";
    }

    void fileLiesInTheUsersFolder() {
        QVERIFY(logFile_.startsWith(home_.filePath("data/TQ/LumoraVideo/logs/")));
        QVERIFY(readAll(logFile_).contains(QString(122, '-')));
        QVERIFY(readAll(logFile_).contains("InitLogging"));
    }

    void secondSetUpKeepsTheFirstFile() {
        QVERIFY(!utils::Log::InitLogging("tqlv_temp.log"));
        PLOGI << "still the first file";
        QVERIFY(readAll(logFile_).contains("Don't InitLogging again"));
        QVERIFY(readAll(logFile_).contains("still the first file"));
        QVERIFY(!QFile::exists(utils::Log::logFolder() + "/tqlv_temp.log"));
    }

    void qtMessagesBecomeRecords_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("severity");
        QTest::newRow("debug") << int(QtDebugMsg) << "DEBUG";
        QTest::newRow("warning") << int(QtWarningMsg) << "WARN";
        QTest::newRow("critical") << int(QtCriticalMsg) << "ERROR";
        QTest::newRow("info") << int(QtInfoMsg) << "INFO";
    }
    void qtMessagesBecomeRecords() {
        QFETCH(int, type);
        QFETCH(QString, severity);
        const QString text = QString("message of type %1").arg(type);
        QMessageLogContext context("main.qml", 42, "onClicked", "qml");
        qmlLog(QtMsgType(type), context, text);
        const QRegularExpression line(
            QString(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} %1 +\[\d+\] \[qmlLog@\d+\] )"
                    R"(\[\d\d-\d\d \d\d:\d\d:\d\d File:main\.qml  Line:42  Function:onClicked\]:  %2$)")
                .arg(severity, QRegularExpression::escape(text)),
            QRegularExpression::MultilineOption);
        QVERIFY2(line.match(readAll(logFile_)).hasMatch(), qPrintable(readAll(logFile_).right(400)));
    }

    void missingContextGivesEmptyFields() {
        qmlLog(QtWarningMsg, QMessageLogContext(), "no context");
        QVERIFY(readAll(logFile_).contains("File:  Line:0  Function:]:  no context"));
    }

    // Last: fills the file until it rolls.
    void rollsAtFiveMiBKeepingThreeFiles() {
        const std::string chunk(1023, 'x');
        for (int i = 0; i < 16 * 1024; ++i)
            PLOGD << chunk;
        const QStringList files = QDir(utils::Log::logFolder()).entryList({"tqlv*.log"}, QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"tqlv.1.log", "tqlv.2.log", "tqlv.log"}));
        // The appender rolls after the record that crosses the limit.
        for (const QString& name : files)
            QVERIFY(QFileInfo(utils::Log::logFolder() + "/" + name).size() < utils::Log::kMaxFileSize + 2048);
        QVERIFY(QFileInfo(utils::Log::logFolder() + "/tqlv.1.log").size() > utils::Log::kMaxFileSize - 2048);
    }

    void dumpFileNameFormat_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example") << "/d"
                                 << "/d/tqlv1.2.3.4.2024.03.02.090503.dmp";
        const QString longFolder(300, 'f');
        QTest::newRow("cut at the path limit") << longFolder << longFolder.left(259);
    }
    void dumpFileNameFormat() {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        std::tm time{};
        time.tm_year = 2024 - 1900;
        time.tm_mon = 2;
        time.tm_mday = 2;
        time.tm_hour = 9;
        time.tm_min = 5;
        time.tm_sec = 3;
        QCOMPARE(QString::fromStdString(utils::MiniDump::dumpFileName(folder.toStdString(), "1.2.3.4", time)),
                 expected);
    }

    void crashingChildWritesItsDump_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("signal");
        QTest::newRow("segmentation fault") << "segv"
                                            << "signal: 11 (SIGSEGV)";
        QTest::newRow("illegal instruction") << "abort"
                                             << "signal: 4 (SIGILL)";
    }
    void crashingChildWritesItsDump() {
        QFETCH(QString, how);
        QFETCH(QString, signal);
        QTemporaryDir childHome;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", childHome.filePath("data"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationDirPath() + "/crash_child", {how});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(child.readAllStandardOutput().contains("crash hook ran"));

        const QDir dumps(childHome.filePath("data/TQ/LumoraVideo/dump"));
        const QStringList files = dumps.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(R"(^tqlv1\.0\.0\.0\.\d{4}\.\d\d\.\d\d\.\d{6}\.dmp$)").match(files[0]).hasMatch(),
                 qPrintable(files[0]));
        const QString report = readAll(dumps.filePath(files[0]));
        QVERIFY2(report.contains(signal), qPrintable(report.left(200)));
        QVERIFY(report.contains("backtrace:"));

        const QStringList userLogs =
            QDir(childHome.filePath("data/TQ/LumoraVideo/logs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(userLogs.size(), 1);
        const QString log = readAll(childHome.filePath("data/TQ/LumoraVideo/logs/" + userLogs[0] + "/tqlv.log"));
        QVERIFY(log.contains("crashed, dumpPath:" + dumps.absolutePath() + "/tqlv1.0.0.0."));
    }

private:
    QTemporaryDir home_;
    QString logFile_;
};

QTEST_GUILESS_MAIN(AppLogTest)
#include "app_log_test.moc"
