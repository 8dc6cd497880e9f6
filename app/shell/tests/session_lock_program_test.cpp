// The running program with one pattern camera follows the session through logind on a
// bus of the test's own: a lock closes the camera the interface opened, an unlock
// opens it again; and a termination signal quits through the interface's own quit.
#include "fake_logind.h"
#include "private_bus.h"

#include "lumora/base/data_paths.h"

#include <QtTest>

#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

using lumora::test::FakeLogindManager;
using lumora::test::FakeLogindSession;
using lumora::test::kLogind;
using lumora::test::kManagerPath;
using lumora::test::kSessionPath;

class SessionLockProgramTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<PrivateBus> bus_;
    QDBusConnection peers_{QString()};
    FakeLogindManager manager_;
    FakeLogindSession session_;
    QProcess program_;

    QString readLog() const {
        const QDir logs(home_.filePath("data/TQ/LumoraVideo/logs"));
        const QStringList users = logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (users.isEmpty())
            return {};
        QFile file(logs.filePath(users[0] + "/tqlv.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    int logCount(const QString& text) const { return int(readLog().count(text)); }
    void sendLock(bool locked) {
        const QDBusMessage signal =
            QDBusMessage::createSignal(kSessionPath, "org.freedesktop.login1.Session", locked ? "Lock" : "Unlock");
        QVERIFY(peers_.send(signal));
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QVERIFY(QDir().mkpath(home_.filePath("tmp")));
        bus_ = std::make_unique<PrivateBus>();
        peers_ = bus_->connect("peers");
        QVERIFY(peers_.isConnected());
        QVERIFY(peers_.registerObject(kManagerPath, &manager_, QDBusConnection::ExportAllSlots));
        QVERIFY(peers_.registerObject(kSessionPath, &session_, QDBusConnection::ExportAllProperties));
        QVERIFY(peers_.registerService(kLogind));

        // Not a first start: the tutorial would keep the camera closed.
        QSettings settings(home_.filePath("data/VE Rud/TQ Lumora Video/VE Rud/TQ Lumora Video.ini"),
                           QSettings::IniFormat);
        settings.setValue("version", QString(kSettingsVersion));
        settings.setValue("appSettings/isFirstStart", false);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    void lockClosesTheCameraAndUnlockReopensIt() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("LUMORA_RUNTIME_DIR", home_.filePath("run"));
        env.insert("LUMORA_REGISTRY_DIR", home_.filePath("registry"));
        env.insert("TMPDIR", home_.filePath("tmp"));
        env.insert("LUMORA_SHM_NAMESPACE", QString("lock%1").arg(QCoreApplication::applicationPid()));
        env.insert("LUMORA_PATTERN_CAMERAS", "1");
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", bus_->address());
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(QString(LUMORA_VIDEO_PROGRAM), {});

        QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("Following the session " + kSessionPath), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(logCount("open camera success"), 1, 60000);
        QCOMPARE(logCount("video process stop"), 0);

        // The interface closes its camera on the canvas's stop-all request.
        sendLock(true);
        QTRY_VERIFY2_WITH_TIMEOUT(readLog().contains("Cameras stop: locked 1"), qPrintable(readLog().right(3000)),
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(logCount("video process stop"), 1, 20000);
        QCOMPARE(logCount("open camera success"), 1);

        sendLock(false);
        QTRY_VERIFY_WITH_TIMEOUT(readLog().contains("Resuming the cameras"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(logCount("open camera success"), 2, 30000);
        QCOMPARE(logCount("video process stop"), 1);

        ::kill(static_cast<pid_t>(program_.processId()), SIGTERM);
        QVERIFY(program_.waitForFinished(30000));
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_.exitCode(), 0);
        const QString log = readLog();
        // Through the interface's quit, which would end a recording or stream first.
        QVERIFY2(log.contains("quit requested"), qPrintable(log.right(2000)));
        QVERIFY(!log.contains("exiting now"));

        static const QRegularExpression warning(QStringLiteral(R"(\]:\s+(qrc|file):/\S*:\d+|Binding loop)"));
        const QString output = QString::fromUtf8(program_.readAll());
        const QRegularExpressionMatch found = warning.match(output);
        QVERIFY2(!found.hasMatch(), qPrintable(output.mid(std::max<qsizetype>(found.capturedStart() - 300, 0), 600)));
    }

    void cleanupTestCase() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        peers_ = QDBusConnection(QString());
        bus_.reset();
    }
};

QTEST_MAIN(SessionLockProgramTest)
#include "session_lock_program_test.moc"
