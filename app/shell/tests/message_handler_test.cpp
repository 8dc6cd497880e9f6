// The session and sleep messages, driven through a bus of the test's own with a fake
// login manager on it; and a bus with nothing on it.
#include "lumora/shell/message_handler.h"

#include "fake_logind.h"
#include "private_bus.h"
#include "silent_bus.h"

#include "lumora/base/env_manager.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>

#include <QtTest>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

using lumora::test::FakeLogindManager;
using lumora::test::FakeLogindSession;
using lumora::test::kLogind;
using lumora::test::kManagerPath;
using lumora::test::kSessionPath;

// The handler's watchers log from its bus thread.
class MemoryAppender final : public plog::IAppender {
public:
    // May run in the bus thread while the test reads the lines, so each access takes the mutex.
    void write(const plog::Record& record) override {
        const std::lock_guard lock(mutex_);
        lines_.push_back(QString::fromStdString(record.getMessage()));
    }
    // Gives a copy, which the caller can search without holding the lock.
    QStringList lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};
// plog keeps the pointer it is given in initTestCase, so the appender has to outlive the cases and
// is not a local.
MemoryAppender appender;

} // namespace

class MessageHandlerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus_;
    // Not connected until init. It plays the other side of the bus: the fake login manager is
    // registered on it and the signals are sent from it.
    QDBusConnection peers_{QString()};
    std::unique_ptr<FakeLogindManager> manager_;
    std::unique_ptr<FakeLogindSession> session_;
    std::unique_ptr<EnvManager> env_;
    std::unique_ptr<MessageHandler> handler_;
    std::atomic<int> suspended_{0};
    std::atomic<int> resumed_{0};
    // The thread in which the cameras were last stopped or restarted; the cases compare it with
    // the test's own.
    QThread* cameraThread_ = nullptr;

    // Call it before startHandler. The service name is registered last, so whoever finds the name
    // on the bus finds both objects behind it.
    void addLogind() {
        manager_ = std::make_unique<FakeLogindManager>();
        session_ = std::make_unique<FakeLogindSession>();
        QVERIFY(peers_.registerObject(kManagerPath, manager_.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(peers_.registerObject(kSessionPath, session_.get(), QDBusConnection::ExportAllProperties));
        QVERIFY(peers_.registerService(kLogind));
    }
    // Times that never fire on their own: the test ticks by calling timeout().
    void startHandler() {
        MessageHandlerSeams seams;
        // The connection is made here, in the test's thread, and the function only hands out a
        // copy of it.
        seams.systemBus = [bus = bus_->connect("system")] { return bus; };
        seams.sessionBus = [bus = bus_->connect("session")] { return bus; };
        seams.suspendCameras = [this] {
            cameraThread_ = QThread::currentThread();
            ++suspended_;
        };
        seams.resumeCameras = [this] {
            cameraThread_ = QThread::currentThread();
            ++resumed_;
        };
        // The handler gets a bare pointer to this, so it is made first and, in cleanup, destroyed
        // after the handler.
        env_ = std::make_unique<EnvManager>();
        seams.env = env_.get();
        seams.tick = std::chrono::hours(1);
        // With no delays, the restart of the cameras and the release of the sleep lock need only
        // the event loop to run, not real time to pass.
        seams.resumeDelay = std::chrono::milliseconds(0);
        seams.sleepSettle = std::chrono::milliseconds(0);
        handler_ = std::make_unique<MessageHandler>(std::move(seams));
    }
    void send(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(arguments);
        // Sent without a destination, as a broadcast. It has to leave through peers_, the
        // connection that owns the login manager's name.
        QVERIFY(peers_.send(signal));
    }
    void sendLock(bool locked) { send(kSessionPath, "org.freedesktop.login1.Session", locked ? "Lock" : "Unlock"); }
    void sendLockedHint(bool locked) {
        // The property is set before the message goes out, so a handler that reads it back gets
        // the same value as the message carries.
        session_->locked = locked;
        send(kSessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
             {QString("org.freedesktop.login1.Session"), QVariantMap{{"LockedHint", locked}}, QStringList()});
    }
    void sendSleep(bool sleeping) {
        send(kManagerPath, "org.freedesktop.login1.Manager", "PrepareForSleep", {sleeping});
    }
    // Until the handler has subscribed to the session's messages and holds its delay lock.
    void waitUntilFollowing() {
        // Both conditions matter: a signal sent before the subscription exists is lost, and the
        // case would then wait for it until the time runs out.
        QTRY_VERIFY_WITH_TIMEOUT(handler_->holdsSleepDelay(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(appender.lines().contains("Following the session " + kSessionPath), 20000);
    }

private slots:
    void initTestCase() { plog::init(plog::debug, &appender); }

    void init() {
        // The log and the counters outlive a case, so they are emptied here; otherwise a line from
        // an earlier case could satisfy a wait in a later one.
        appender.clear();
        suspended_ = 0;
        resumed_ = 0;
        cameraThread_ = nullptr;
        bus_ = std::make_unique<PrivateBus>();
        peers_ = bus_->connect("peers");
        QVERIFY(peers_.isConnected());
    }
    void cleanup() {
        // The handler goes first because it uses the environment manager, the buses and callbacks
        // into this object. The connection is let go before the bus, and the fake objects follow
        // last.
        handler_.reset();
        env_.reset();
        peers_ = QDBusConnection(QString());
        bus_.reset();
        manager_.reset();
        session_.reset();
    }

    void lockStopsAndUnlockRestartsTheCameras_data() {
        QTest::addColumn<bool>("byHint");
        QTest::newRow("Lock and Unlock") << false;
        QTest::newRow("LockedHint") << true;
    }
    void lockStopsAndUnlockRestartsTheCameras() {
        QFETCH(bool, byHint);
        addLogind();
        startHandler();
        waitUntilFollowing();
        // The handler must have asked the login manager for the session "auto", not for one by its
        // number.
        QCOMPARE(manager_->sessionAsked, QString("auto"));

        byHint ? sendLockedHint(true) : sendLock(true);
        QTRY_VERIFY_WITH_TIMEOUT(handler_->conditions().locked, 20000);
        QCOMPARE(suspended_.load(), 0); // acted on at the tick, not at the message
        handler_->timeout();
        QCOMPARE(suspended_.load(), 1);
        // A second tick with nothing changed must not stop the cameras again, so the count stays
        // at 1.
        handler_->timeout();
        QCOMPARE(suspended_.load(), 1);

        byHint ? sendLockedHint(false) : sendLock(false);
        QTRY_VERIFY_WITH_TIMEOUT(!handler_->conditions().locked, 20000);
        handler_->timeout();
        // The restart does not happen inside timeout() but comes through the event loop, so it is
        // waited for; the stop above could be compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(resumed_.load(), 1, 20000);
        QCOMPARE(suspended_.load(), 1);
        QCOMPARE(cameraThread_, QThread::currentThread());
    }

    void aSessionLockedAtStartKeepsTheCamerasStopped() {
        addLogind();
        // Set before the handler exists and with no message sent, so the handler can learn of the
        // lock only by reading the property.
        session_->locked = true;
        startHandler();
        QTRY_VERIFY_WITH_TIMEOUT(handler_->conditions().locked, 20000);
        handler_->timeout();
        QCOMPARE(suspended_.load(), 1);
    }

    // Waking from sleep or the display coming back must not undo the lock.
    void wakeWhileLockedKeepsTheCamerasStoppedUntilUnlock_data() {
        QTest::addColumn<bool>("bySleep");
        QTest::newRow("sleep") << true;
        QTest::newRow("display off") << false;
    }
    void wakeWhileLockedKeepsTheCamerasStoppedUntilUnlock() {
        QFETCH(bool, bySleep);
        addLogind();
        startHandler();
        waitUntilFollowing();
        sendLock(true);
        QTRY_VERIFY_WITH_TIMEOUT(handler_->conditions().locked, 20000);
        handler_->timeout();
        QCOMPARE(suspended_.load(), 1);

        if (bySleep) {
            sendSleep(true);
            QTRY_VERIFY_WITH_TIMEOUT(handler_->conditions().sleeping, 20000);
            // Nothing ran, so nothing to wait for: the sleep may go on at once.
            QCOMPARE(manager_->inhibitorsHeld(), 0);
            sendSleep(false);
            QTRY_VERIFY_WITH_TIMEOUT(!handler_->conditions().sleeping, 20000);
        } else {
            handler_->setDisplayOff(true);
            QTRY_VERIFY(handler_->conditions().displayOff);
            // This tick lets the handler act while the display is off; without it the change to
            // off and back would fall between two ticks and go unseen.
            handler_->timeout();
            handler_->setDisplayOff(false);
            QTRY_VERIFY(!handler_->conditions().displayOff);
        }
        handler_->timeout();
        // Gives a restart that was wrongly begun the chance to arrive; without this the zero below
        // would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(resumed_.load(), 0);
        QVERIFY(handler_->conditions().locked);

        sendLock(false);
        QTRY_VERIFY_WITH_TIMEOUT(!handler_->conditions().locked, 20000);
        handler_->timeout();
        QTRY_COMPARE_WITH_TIMEOUT(resumed_.load(), 1, 20000);
        // Still 1 over the whole case: neither the sleep nor the display stopped cameras that were
        // already stopped.
        QCOMPARE(suspended_.load(), 1);
    }

    void sleepStopsTheCamerasAtOnceThenLetsTheMachineSleep() {
        addLogind();
        startHandler();
        waitUntilFollowing();
        // The fake joins the request's four arguments with bars. The last, "delay", holds a sleep
        // up for a while; it does not forbid it.
        QCOMPARE(manager_->inhibitRequests, QStringList{"sleep|Lumora Video|Stopping the cameras|delay"});
        QCOMPARE(manager_->inhibitorsHeld(), 1);

        sendSleep(true);
        // No tick is called here, unlike with a lock: the machine is about to sleep, so the stop
        // cannot wait for one.
        QTRY_COMPARE_WITH_TIMEOUT(suspended_.load(), 1, 20000);
        // Released once the cameras had their time to close.
        QTRY_COMPARE_WITH_TIMEOUT(manager_->inhibitorsHeld(), 0, 20000);
        QVERIFY(!handler_->holdsSleepDelay());

        sendSleep(false);
        QTRY_VERIFY_WITH_TIMEOUT(handler_->holdsSleepDelay(), 20000);
        // Two locks given and one held: the first was let go for the sleep, and a new one was
        // taken on waking for the next sleep.
        QCOMPARE(manager_->inhibitorsGiven(), 2);
        QCOMPARE(manager_->inhibitorsHeld(), 1);
        // Waking alone restarts nothing; the cameras wait for the next tick.
        QCOMPARE(resumed_.load(), 0);
        handler_->timeout();
        QTRY_COMPARE_WITH_TIMEOUT(resumed_.load(), 1, 20000);
    }

    // The desktop's messages arrive on other threads in the program; each is handed to
    // the handler's own thread before it touches the state or the cameras.
    void eventsFromAnotherThreadActOnTheHandlersThread() {
        startHandler();
        // The thread has ended before the check, so the stop can only come from work left for this
        // thread's event loop.
        std::thread([this] { handler_->setSleeping(true); }).join();
        QTRY_COMPARE(suspended_.load(), 1);
        QCOMPARE(cameraThread_, QThread::currentThread());
        std::thread([this] {
            handler_->setSleeping(false);
            handler_->setSessionLocked(true);
        }).join();
        // The lock was set after the sleep was cleared, by the same thread. Once the lock is seen,
        // the earlier change must have been applied too, so the next line need not wait.
        QTRY_VERIFY(handler_->conditions().locked);
        QVERIFY(!handler_->conditions().sleeping);
    }

    void nothingOnTheBusIsSaidOnceAndChangesNothing() {
        startHandler();
        QSignalSpy theme(env_.get(), &EnvManager::themeChanged);
        const QString logindMissing = "logind is not on the system bus: session lock and sleep are not followed";
        const QString portalMissing =
            "The desktop portal is not on the session bus: colour scheme and contrast are not followed";
        QTRY_VERIFY_WITH_TIMEOUT(appender.lines().contains(logindMissing) && appender.lines().contains(portalMissing),
                                 20000);
        // Runs what is still queued, so that a second copy of either message would show in the
        // counts.
        QCoreApplication::processEvents();
        QCOMPARE(appender.lines().count(logindMissing), 1);
        QCOMPARE(appender.lines().count(portalMissing), 1);
        QVERIFY(!handler_->holdsSleepDelay());
        handler_->timeout();
        // With no login manager and no portal even a tick must leave the cameras alone; the sum is
        // zero only if both counts are.
        QCOMPARE(suspended_.load() + resumed_.load(), 0);
        QCOMPARE(theme.size(), 0);
    }

    void noBusAtAllIsSaidOnce() {
        MessageHandlerSeams seams;
        EnvManager env;
        seams.env = &env;
        MessageHandler handler(std::move(seams));
        // Compares only the part of the line that is fixed, as filter finds the text anywhere in
        // it.
        QTRY_COMPARE(appender.lines().filter("No system bus").size(), 1);
        QTRY_COMPARE(appender.lines().filter("No session bus").size(), 1);
        QVERIFY(!handler.holdsSleepDelay());
    }

    // A bus that takes the connection and never answers: the handler is made and ends
    // without waiting for it, and meanwhile acts on what the program tells it.
    void aBusThatNeverAnswersHoldsNothingUp() {
        SilentBus silent;
        QVERIFY(silent.isValid());
        MessageHandlerSeams seams;
        const QString address = silent.address();
        // The connection is opened inside the function, when the handler asks for it. Opening it
        // beforehand, as startHandler does, would make the test itself wait for the silent bus.
        seams.systemBus = [address] { return QDBusConnection::connectToBus(address, "silent-system"); };
        seams.sessionBus = [address] { return QDBusConnection::connectToBus(address, "silent-session"); };
        seams.suspendCameras = [this] { ++suspended_; };
        EnvManager env;
        seams.env = &env;
        seams.tick = std::chrono::hours(1);
        {
            // Lives in a block of its own so that its destructor has run before the log is
            // searched below.
            MessageHandler handler(std::move(seams));
            // poll gives 1 as soon as something waits at the socket and 0 after 20 seconds. The
            // case goes on only once the handler has tried to connect, so it really ends with a
            // bus call pending.
            pollfd waiting{silent.socket(), POLLIN, 0};
            QVERIFY2(::poll(&waiting, 1, 20000) == 1, "the handler never knocked at the bus");
            handler.setSessionLocked(true);
            QTRY_VERIFY(handler.conditions().locked);
            // The lock reaches the cameras through the tick although the bus has not answered, so
            // the handler's own state does not depend on it.
            handler.timeout();
            QCOMPARE(suspended_.load(), 1);
        }
        QVERIFY(appender.lines().contains("The desktop bus does not answer: its thread is left to end on its own"));
        // Asked of the class, since the handler is already gone by now.
        QVERIFY(MessageHandler::desktopBusLeftStuck());
    }
};

QTEST_GUILESS_MAIN(MessageHandlerTest)
#include "message_handler_test.moc"
