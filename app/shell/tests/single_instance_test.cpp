// Real LumoraVideo processes meeting through the single-instance guard.
#include "lumora/mutex/named_mutex.h"
#include "lumora/shell/process_manager.h"
#include "lumora/shell/shared_memory.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

QString readAll(const QString& path) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("XDG_DATA_HOME", home_.filePath("data"));
        env_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env_.insert("LUMORA_RUNTIME_DIR", home_.filePath("run"));
        env_.insert("LUMORA_REGISTRY_DIR", home_.filePath("registry"));
        // The guard in this process meets the programs' through the same folder.
        qputenv("LUMORA_RUNTIME_DIR", home_.filePath("run").toUtf8());
        // The shared values are named by files in the temporary folder: a private one
        // keeps other runs of these tests, and other programs of this user, out.
        QVERIFY(QDir().mkpath(home_.filePath("tmp")));
        env_.insert("TMPDIR", home_.filePath("tmp"));
        qputenv("TMPDIR", home_.filePath("tmp").toUtf8());
        program_ = QString(LUMORA_VIDEO_PROGRAM);
    }

    void secondStartWakesTheFirstAndExits() {
        std::unique_ptr<QProcess> first = start({});
        QTRY_VERIFY_WITH_TIMEOUT(count("tqlv.log", "show active window") == 1, 20000);

        runToEnd({});
        QVERIFY(readAll(logPath("tqlv_temp.log")).contains("TQ Lumora Video is running!"));
        QTRY_VERIFY_WITH_TIMEOUT(count("tqlv.log", "show active window") == 2, 20000);

        // A passive second start leaves the running instance alone; a normal one
        // after it is still served, once.
        runToEnd({"passive"});
        runToEnd({});
        QTRY_VERIFY_WITH_TIMEOUT(count("tqlv.log", "show active window") == 3, 20000);
        QCOMPARE(count("tqlv_temp.log", "TQ Lumora Video is running!"), 3);

        // Killed without a chance to clean up: the next start is the first instance.
        ::kill(first->processId(), SIGKILL);
        QVERIFY(first->waitForFinished(10000));
        std::unique_ptr<QProcess> passive = start({"passive"});
        QTRY_VERIFY_WITH_TIMEOUT(count("tqlv.log", "Process active: 0") == 1, 20000);
        QCOMPARE(count("tqlv.log", "start app main event loop"), 2);

        // Hidden until a normal start asks for the window.
        runToEnd({});
        QTRY_VERIFY_WITH_TIMEOUT(count("tqlv.log", "show active window") == 4, 20000);
        passive->terminate();
        QVERIFY(passive->waitForFinished(10000));
    }

    void stoppedGuardLetsANewInstanceIn() {
        ProcessManager old("TQ Lumora Video test", "TQLV test memory");
        QVERIFY(!old.isAlreadyRunning());
        ProcessManager second("TQ Lumora Video test", "TQLV test memory");
        QVERIFY(second.isAlreadyRunning());
        old.processStop();
        ProcessManager next("TQ Lumora Video test", "TQLV test memory");
        QVERIFY(!next.isAlreadyRunning());
    }

    // The mutex is ours, so a shared value that cannot be made must not end the only instance.
    void brokenSharedValueDoesNotStopTheOnlyInstance() {
        // Something else holds a one-byte segment under the value's name. A segment's key
        // is made from the inode of a file named after it, so a segment that a killed
        // process left behind can hold the key of a new name: another name then.
        std::unique_ptr<QSharedMemory> foreign;
        QString name;
        for (int attempt = 0; attempt < 8 && !foreign; ++attempt) {
            name = QString("TQLV broken memory %1").arg(attempt);
            auto segment = std::make_unique<QSharedMemory>(QString("%1-%2").arg(name).arg(::geteuid()));
            if (segment->create(1))
                foreign = std::move(segment);
            else
                qInfo().noquote() << "no new segment for" << name << ":" << segment->errorString();
        }
        QVERIFY(foreign);
        SharedMemory probe(name, 0);
        QCOMPARE(probe.getValue(), -1);
        ProcessManager only("TQ Lumora Video broken", name);
        QVERIFY(!only.isAlreadyRunning());
        ProcessManager second("TQ Lumora Video broken", name);
        QVERIFY(second.isAlreadyRunning());
    }

    void showRequestIsServedOnceByThePoll() {
        ProcessManager first("TQ Lumora Video poll", "TQLV poll memory", nullptr, 20);
        QVERIFY(!first.isAlreadyRunning());
        QSignalSpy shown(&first, &ProcessManager::processActived);
        SharedMemory other("TQLV poll memory", 0);
        QVERIFY(other.updateValue(ProcessManager::ShowRequest));
        QTRY_COMPARE(shown.count(), 1);
        QTRY_COMPARE(other.getValue(), qint64(ProcessManager::Idle));
        QCOMPARE(shown.count(), 1);
    }

    // A later start that asks while the window is being shown, after the poll read
    // the earlier request: its request must not be overwritten as served.
    void aRequestMadeWhileTheWindowIsShownIsServedToo() {
        std::atomic<int> shown{0};
        SharedMemory later("TQLV overlap memory", 0);
        ProcessManager first("TQ Lumora Video overlap", "TQLV overlap memory", nullptr, 20);
        QVERIFY(!first.isAlreadyRunning());
        // Direct: runs on the poll thread inside the emission, where the show happens.
        connect(
            &first, &ProcessManager::processActived, this,
            [&] {
                if (++shown == 1)
                    later.updateValue(ProcessManager::ShowRequest);
            },
            Qt::DirectConnection);
        QVERIFY(later.updateValue(ProcessManager::ShowRequest));
        QTRY_COMPARE(shown.load(), 2);
        QTRY_COMPARE(later.getValue(), qint64(ProcessManager::Idle));
    }

    void aSecondStartLeavesItsRequestToTheRunningInstance() {
        // The running instance is only its claim here, so nobody else answers; the
        // second start would poll every millisecond if it polled at all.
        auto running = lumora::mutex::NamedMutex::tryAcquire("TQ Lumora Video second");
        QVERIFY(running.has_value());
        SharedMemory observer("TQLV second memory", 0);
        ProcessManager second("TQ Lumora Video second", "TQLV second memory", nullptr, 1);
        QVERIFY(second.isAlreadyRunning());
        QSignalSpy taken(&second, &ProcessManager::processActived);
        second.processActive(true);
        QTest::qWait(50);
        QCOMPARE(taken.count(), 0);
        QCOMPARE(observer.getValue(), qint64(ProcessManager::ShowRequest));
    }

    void newSegmentHandleResetsTheValue() {
        SharedMemory first("TQLV reset memory", 0);
        QVERIFY(first.updateValue(2));
        SharedMemory second("TQLV reset memory", 0);
        QCOMPARE(first.getValue(), 0);
    }

private:
    QString logPath(const QString& name) const {
        const QDir logs(home_.filePath("data/TQ/LumoraVideo/logs"));
        const QStringList users = logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return users.isEmpty() ? QString() : logs.filePath(users[0] + "/" + name);
    }
    int count(const QString& log, const QString& text) const { return readAll(logPath(log)).count(text); }

    std::unique_ptr<QProcess> start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env_);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program_, arguments);
        return process;
    }
    void runToEnd(const QStringList& arguments) {
        std::unique_ptr<QProcess> process = start(arguments);
        QVERIFY(process->waitForFinished(20000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    QTemporaryDir home_;
    QProcessEnvironment env_;
    QString program_;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
