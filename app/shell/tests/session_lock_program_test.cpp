// The running program with one pattern camera follows the session through logind on a
// bus of the test's own: a lock closes the camera the interface opened, an unlock
// opens it again; and a termination signal quits through the interface's own quit.
#include "fake_logind.h"
#include "private_bus.h"
#include "program_test_support.h"

#include <QtTest>

#include <QDBusMessage>
#include <QProcess>

#include <memory>

using lumora::test::FakeLogindManager;
using lumora::test::FakeLogindSession;
using lumora::test::kLogind;
using lumora::test::kManagerPath;
using lumora::test::kSessionPath;

class SessionLockProgramTest : public QObject {
    Q_OBJECT

    program_test::ProgramHome home_;
    std::unique_ptr<PrivateBus> bus_;
    QDBusConnection peers_{QString()};
    FakeLogindManager manager_;
    FakeLogindSession session_;
    QProcess program_;

    QString readLog() const { return home_.readLog(); }
    int logCount(const QString& text) const { return int(readLog().count(text)); }
    void sendLock(bool locked) {
        const QDBusMessage signal =
            QDBusMessage::createSignal(kSessionPath, "org.freedesktop.login1.Session", locked ? "Lock" : "Unlock");
        QVERIFY(peers_.send(signal));
    }

private slots:
    void initTestCase() {
        bus_ = std::make_unique<PrivateBus>();
        peers_ = bus_->connect("peers");
        QVERIFY(peers_.isConnected());
        QVERIFY(peers_.registerObject(kManagerPath, &manager_, QDBusConnection::ExportAllSlots));
        QVERIFY(peers_.registerObject(kSessionPath, &session_, QDBusConnection::ExportAllProperties));
        QVERIFY(peers_.registerService(kLogind));

        // Not a first start: the tutorial would keep the camera closed.
        QVERIFY(home_.prepare(1));
        home_.setEnvironment("DBUS_SYSTEM_BUS_ADDRESS", bus_->address());
        home_.setEnvironment("DBUS_SESSION_BUS_ADDRESS", bus_->address());
    }

    void lockClosesTheCameraAndUnlockReopensIt() {
        program_.setProcessEnvironment(home_.environment());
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

        QVERIFY(program_test::terminate(program_));
        const QString log = readLog();
        // Through the interface's quit, which would end a recording or stream first.
        QVERIFY2(log.contains("quit requested"), qPrintable(log.right(2000)));
        QVERIFY(!log.contains("exiting now"));

        const QString warning = program_test::firstQmlWarning(QString::fromUtf8(program_.readAll()));
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
    }

    void cleanupTestCase() {
        program_test::killIfRunning(program_);
        peers_ = QDBusConnection(QString());
        bus_.reset();
    }
};

QTEST_MAIN(SessionLockProgramTest)
#include "session_lock_program_test.moc"
