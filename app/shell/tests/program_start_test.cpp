// The real LumoraVideo: it reaches its running root window with a clean log, takes its
// launch mode from the first argument exactly, shuts down in order on SIGTERM, and a
// root window that cannot be built ends the program with a message and a failure status.
#include "silent_bus.h"

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("XDG_DATA_HOME", home_->filePath("data"));
        env_.insert("XDG_CONFIG_HOME", home_->filePath("config"));
        env_.insert("LUMORA_RUNTIME_DIR", home_->filePath("run"));
        env_.insert("LUMORA_REGISTRY_DIR", home_->filePath("registry"));
        // Its own temporary folder: the single-instance values of other runs stay apart.
        QVERIFY(QDir().mkpath(home_->filePath("tmp")));
        env_.insert("TMPDIR", home_->filePath("tmp"));
    }

    void startsTheRootWindowWithoutQmlWarnings() {
        QProcess program;
        program.setProcessEnvironment(env_);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QString output;
        // The root window logs this once the event loop has handed it the load status.
        QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(program.readAll())).contains("Start checking data"),
                                 60000);
        end(program);
        output += QString::fromUtf8(program.readAll());

        // An engine warning names a QML file and line first; a binding loop names itself.
        static const QRegularExpression warning(QStringLiteral(R"(\]:\s+(qrc|file):/\S*:\d+|Binding loop)"));
        const QRegularExpressionMatch match = warning.match(output);
        QVERIFY2(!match.hasMatch(), qPrintable(output));

        // The root object is handled from the running event loop, so the QML's load
        // status turns 1 only after the loop has started.
        const QString log = readLog();
        const qsizetype loopStarted = log.indexOf("start app main event loop");
        const qsizetype rootHandled = log.indexOf("object created from the root qml");
        QVERIFY2(loopStarted >= 0 && rootHandled > loopStarted, qPrintable(log));
    }

    void launchModeComesFromTheWholeFirstArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("active");
        QTest::newRow("none") << QStringList{} << 1;
        QTest::newRow("passive") << QStringList{"passive"} << 0;
        QTest::newRow("passive, then more") << QStringList{"passive", "extra"} << 0;
        QTest::newRow("at log-on") << QStringList{"autoStartWithSystem"} << 0;
        QTest::newRow("other case") << QStringList{"Passive"} << 1;
        QTest::newRow("trailing blank") << QStringList{"passive "} << 1;
        QTest::newRow("second argument only") << QStringList{"x", "passive"} << 1;
    }

    void launchModeComesFromTheWholeFirstArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(int, active);
        QProcess program;
        program.setProcessEnvironment(env_);
        program.start(QString(LUMORA_VIDEO_PROGRAM), arguments);
        // Logged by the root-object handler as it shows the window, or keeps it hidden.
        QVERIFY2(awaitLog(program, "Process active: "), qPrintable(whatHappened(program)));
        const QString log = readLog();
        end(program);
        QVERIFY2(log.contains(QString("Process active: %1").arg(active)), qPrintable(log));
    }

    // Started hidden (as the virtual camera starts it), the program keeps its cameras
    // closed; a second start by the user brings the window back with its cameras.
    void aSecondStartShowsTheHiddenWindowWithItsCameras() {
        env_.insert("LUMORA_PATTERN_CAMERAS", "1");
        QProcess program;
        program.setProcessEnvironment(env_);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {"passive"});
        QVERIFY2(awaitLog(program, "Start checking data"), qPrintable(whatHappened(program)));
        QVERIFY(!readLog().contains("showWindow windowStatus="));

        QProcess second;
        second.setProcessEnvironment(env_);
        second.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);

        QVERIFY2(awaitLog(program, "showWindow windowStatus=", 30000), qPrintable(whatHappened(program)));
        const QString log = readLog();
        end(program);
        const qsizetype shown = log.indexOf("show active window");
        const qsizetype started = log.indexOf("send signal startAllCamera 1", shown);
        const qsizetype windowShown = log.indexOf("showWindow windowStatus=", shown);
        QVERIFY2(shown >= 0 && started > shown && windowShown > started, qPrintable(log));
    }

    void aTerminationSignalShutsDownInOrderAndExitsZero() {
        env_.insert("LUMORA_PATTERN_CAMERAS", "2");
        QProcess program;
        program.setProcessEnvironment(env_);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY2(awaitLog(program, "object created from the root qml"), qPrintable(whatHappened(program)));
        QVERIFY(readLog().contains("end to get camera list, count: 2"));

        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QString log = readLog();
        const QStringList steps = {"termination signal 15 received", "shutdown: cameras stopped",
                                   "shutdown: recorders stopped", "shutdown: canvas and virtual camera closed",
                                   "shutdown: done, exit code 0"};
        qsizetype previous = -1;
        for (const QString& step : steps) {
            const qsizetype at = log.indexOf(step);
            QVERIFY2(at > previous, qPrintable(step + " out of order in:\n" + log));
            previous = at;
        }
        // Every camera item is gone before the recorders and the virtual camera stop.
        const QString beforeCamerasStopped = log.left(log.indexOf("shutdown: cameras stopped"));
        QCOMPARE(beforeCamerasStopped.count("AICamera destructed"), log.count("AICamera constructed"));
    }

    // Desktop buses that take the connection and never answer: the program still starts,
    // and quits without waiting for them.
    void aDesktopBusThatNeverAnswersHoldsUpNeitherStartNorQuit() {
        SilentBus silent;
        QVERIFY(silent.isValid());
        env_.insert("DBUS_SESSION_BUS_ADDRESS", silent.address());
        env_.insert("DBUS_SYSTEM_BUS_ADDRESS", silent.address());
        QProcess program;
        program.setProcessEnvironment(env_);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {"passive"});
        QVERIFY2(awaitLog(program, "Process active: 0"), qPrintable(whatHappened(program)));
        program.terminate();
        QVERIFY2(program.waitForFinished(30000), qPrintable(whatHappened(program)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(readLog().contains("The desktop bus does not answer: its thread is left to end on its own"));
    }

    void aRootWindowThatFailsToLoadEndsWithAMessage() {
        // A module folder ahead of Qt's own whose settings type cannot compile breaks the root file.
        const QString module = home_->filePath("imports/Qt/labs/settings");
        QVERIFY(QDir().mkpath(module));
        writeFile(module + "/qmldir", "module Qt.labs.settings\nSettings 1.0 Settings.qml\n");
        writeFile(module + "/Settings.qml", "this is not qml {\n");
        env_.insert("QML_IMPORT_PATH", home_->filePath("imports"));

        QProcess program;
        program.setProcessEnvironment(env_);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(errors.contains("LumoraVideo: the user interface qrc:/main.qml failed to load"), qPrintable(errors));
    }

private:
    // An orderly end: the program removes its single-instance value, which a killed one
    // leaves in the system for good (and then in the way of later tests' values).
    static void end(QProcess& program) {
        program.terminate();
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
        }
    }
    QString readLog(const QString& name = "tqlv.log") const {
        const QDir logs(home_->filePath("data/TQ/LumoraVideo/logs"));
        const QStringList users = logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (users.isEmpty())
            return {};
        QFile file(logs.filePath(users[0] + "/" + name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until the program's log holds the text; false once the time is up or the
    // program has ended without writing it.
    bool awaitLog(QProcess& program, const QString& text, int timeoutMs = 60000) const {
        QDeadlineTimer deadline(timeoutMs);
        while (!readLog().contains(text)) {
            if (deadline.hasExpired() || program.state() == QProcess::NotRunning)
                return readLog().contains(text);
            program.waitForFinished(50);
        }
        return true;
    }

    // What a failed wait shows: whether the program still runs, what it printed, and its logs.
    QString whatHappened(QProcess& program) const {
        QString report = program.state() == QProcess::NotRunning
                             ? QString("the program ended (%1, exit code %2)")
                                   .arg(program.exitStatus() == QProcess::NormalExit ? "normally" : "crashed")
                                   .arg(program.exitCode())
                             : QString("the program still runs");
        report += "\n--- its output:\n" + QString::fromUtf8(program.readAll());
        report += "\n--- tqlv.log:\n" + readLog();
        report += "\n--- tqlv_temp.log:\n" + readLog("tqlv_temp.log");
        return report;
    }

    static void writeFile(const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<QTemporaryDir> home_;
    QProcessEnvironment env_;
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "program_start_test.moc"
