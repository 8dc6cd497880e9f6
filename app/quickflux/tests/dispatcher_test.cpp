/*
 * Pins down the delivery rules of the dispatcher by recording deliveries in a string log and
 * comparing it with the exact expected order. Small helpers attach logging listeners and make a
 * listener dispatch follow-up actions, so nested dispatches can be set up in a few lines.
 * HoldingHook stands between dispatch and delivery, which lets a test hold an action back and
 * release it by hand.
 */
#include <QJSEngine>
#include <QStringList>
#include <QtTest>

#include "quickflux/app_dispatcher.h"
#include "quickflux/dispatcher.h"
#include "quickflux/hook.h"
#include "quickflux/listener.h"

namespace {

const char* const cyclicWarning = "AppDispatcher: Cyclic dependency detected";

// A listener whose deliveries are written to a shared log as "name:type".
QFListener* addLoggingListener(QFDispatcher& dispatcher, const QString& name, QStringList& log) {
    // The dispatcher is the parent and frees the listener. The lambda keeps a reference to log, so
    // log must live as long as deliveries can happen.
    auto* listener = new QFListener(&dispatcher);
    QObject::connect(listener, &QFListener::dispatched, listener,
                     [&log, name](const QString& type, const QJSValue&) { log << name + ":" + type; });
    dispatcher.addListener(listener);
    return listener;
}

void logDispatched(QFDispatcher& dispatcher, QStringList& log) {
    QObject::connect(&dispatcher, &QFDispatcher::dispatched, &dispatcher,
                     [&log](const QString& type, const QJSValue&) { log << "dispatched:" + type; });
}

// Makes listener dispatch each of followUps when it hears trigger.
void dispatchWhenHeard(QFListener* listener, QFDispatcher& dispatcher, const QString& trigger,
                       const QStringList& followUps) {
    // Slots run in the order they were connected, so a listener from addLoggingListener logs the
    // trigger before the follow-ups are dispatched.
    QObject::connect(listener, &QFListener::dispatched, &dispatcher,
                     [&dispatcher, trigger, followUps](const QString& type, const QJSValue&) {
                         if (type != trigger)
                             return;
                         for (const QString& followUp : followUps)
                             dispatcher.dispatch(followUp);
                     });
}

// Holds back the action types listed in held; passes everything else on at once.
class HoldingHook : public QFHook {
public:
    QStringList offered;
    QStringList held;
    void dispatch(const QString& type, const QJSValue& message) override {
        // Recorded before the check, so offered lists held actions as well.
        offered << type;
        if (!held.contains(type))
            emit dispatched(type, message);
    }
    // Does not consult held, and delivers with an undefined message whatever came with the
    // original dispatch.
    void release(const QString& type) { emit dispatched(type, QJSValue()); }
};

} // namespace

class DispatcherTest : public QObject {
    Q_OBJECT
private slots:
    void actionsFromAListenerArriveAfterTheCurrentDelivery() {
        QFDispatcher dispatcher;
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        addLoggingListener(dispatcher, "L2", log);
        logDispatched(dispatcher, log);
        dispatchWhenHeard(first, dispatcher, "a", {"b", "c", "d"});
        // By the time "b" is announced, "c" and "d" are already queued, so "e" lines up behind
        // them and comes last in the log.
        connect(&dispatcher, &QFDispatcher::dispatched, &dispatcher, [&](const QString& type, const QJSValue&) {
            if (type == "b")
                dispatcher.dispatch("e");
        });

        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L1:a", "L2:a", "dispatched:a", "L1:b", "L2:b", "dispatched:b", "L1:c", "L2:c",
                                   "dispatched:c", "L1:d", "L2:d", "dispatched:d", "L1:e", "L2:e", "dispatched:e"}));
    }

    void listenersRunInRegistrationOrderUnlessAWaitPullsOneForward() {
        QFDispatcher dispatcher;
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        addLoggingListener(dispatcher, "L2", log);
        QFListener* third = addLoggingListener(dispatcher, "L3", log);
        // L3 runs during L1's turn and is not run again at its own place. The wait can be set only
        // now, because it needs the id L3 got on registration.
        first->setWaitFor({third->listenerId()});

        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L3:a", "L1:a", "L2:a"}));
    }

    void mutualWaitWarnsOnceAndRunsEachListenerOnce() {
        QFDispatcher dispatcher;
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        QFListener* second = addLoggingListener(dispatcher, "L2", log);
        // L1 starts and waits for L2; L2 starts and waits for L1, which is already under way. That
        // closes the cycle and gives the warning, after which L2 finishes first and L1 follows.
        first->setWaitFor({second->listenerId()});
        second->setWaitFor({first->listenerId()});

        // This accounts for a single warning; a second one would meet failOnWarning and fail the
        // test.
        QTest::ignoreMessage(QtWarningMsg, cyclicWarning);
        QTest::failOnWarning(QRegularExpression(cyclicWarning));
        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L2:a", "L1:a"}));
    }

    void waitForWithoutEffect_data() {
        QTest::addColumn<bool>("insideDelivery");
        QTest::addColumn<QList<int>>("ids");
        // 2 is the id of L2, a registered listener, so in this row the call lacks only a running
        // delivery.
        QTest::newRow("outside a delivery") << false << QList<int>{2};
        QTest::newRow("empty list") << true << QList<int>{};
        QTest::newRow("never registered id") << true << QList<int>{42};
    }

    void waitForWithoutEffect() {
        QFETCH(bool, insideDelivery);
        QFETCH(QList<int>, ids);
        QFDispatcher dispatcher;
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        addLoggingListener(dispatcher, "L2", log);
        // Inside a delivery the ids go through L1's own wait; otherwise waitFor is called
        // directly, before anything is dispatched.
        if (insideDelivery)
            first->setWaitFor(ids);
        else
            dispatcher.waitFor(ids);

        QTest::failOnWarning(QRegularExpression(".*"));
        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L1:a", "L2:a"}));
    }

    void listenerRemovedDuringDeliveryIsSkipped() {
        QFDispatcher dispatcher;
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        QFListener* second = addLoggingListener(dispatcher, "L2", log);
        // L1 logs and then removes L2, which was registered when the delivery began but has not
        // had its turn.
        connect(first, &QFListener::dispatched, &dispatcher,
                [&](const QString&, const QJSValue&) { dispatcher.removeListener(second->listenerId()); });

        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L1:a"}));
    }

    void removedIdsAreNeverReused() {
        QFDispatcher dispatcher;
        QJSEngine engine;
        const QJSValue callback = engine.evaluate("(function() {})");
        const int first = dispatcher.addListener(callback);
        dispatcher.removeListener(first);
        // Removing an id twice, or one never given out, must leave the numbering alone: the next
        // listener gets 2, not 1 again.
        dispatcher.removeListener(first);
        dispatcher.removeListener(99);
        const int second = dispatcher.addListener(callback);

        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
    }

    void removeListenerDeletesOnlyListenersItOwns() {
        QFDispatcher dispatcher;
        QObject owner;
        QPointer<QFListener> foreign = new QFListener(&owner);
        QJSEngine engine;
        const int foreignId = dispatcher.addListener(foreign);
        const int ownId = dispatcher.addListener(engine.evaluate("(function() {})"));
        // The foreign listener is a child of owner, so the last listener among the dispatcher's
        // children is the one made for the callback.
        QPointer<QObject> own = dispatcher.findChildren<QFListener*>().constLast();

        dispatcher.removeListener(foreignId);
        dispatcher.removeListener(ownId);
        // No event loop runs in the test, so pending deferred deletions are carried out by hand
        // before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(foreign);
        QVERIFY(!own);
    }

    void throwingCallbackIsReportedAndDeliveryGoesOn() {
        QFDispatcher dispatcher;
        QJSEngine engine;
        QStringList log;
        dispatcher.addListener(
            engine.evaluate("(function(type, message) { throw new TypeError('boom'); })", "listener.js", 1));
        addLoggingListener(dispatcher, "L2", log);

        // File name and line come from the arguments given to evaluate above, which makes the text
        // of the warning predictable.
        QTest::ignoreMessage(QtWarningMsg, "file:listener.js:1: TypeError: boom");
        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L2:a"}));
    }

    void callbackReceivesTypeAndMessage() {
        QFDispatcher dispatcher;
        QJSEngine engine;
        engine.globalObject().setProperty("received", engine.newArray());
        dispatcher.addListener(engine.evaluate("(function(type, message) { received.push([type, message]); })"));

        dispatcher.dispatch("withMessage", QJSValue(7));
        dispatcher.dispatch("typeOnly");

        // JSON writes an undefined array element as null, so this comparison cannot tell the two
        // apart; the check after it can.
        QCOMPARE(engine.evaluate("JSON.stringify(received)").toString(),
                 QString(R"([["withMessage",7],["typeOnly",null]])"));
        QVERIFY(engine.evaluate("received[1][1] === undefined").toBool());
    }

    void heldActionsStopAtTheHookButTheQueueMovesOn() {
        QFDispatcher dispatcher;
        HoldingHook hook;
        hook.held = {"b"};
        dispatcher.setHook(&hook);
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        logDispatched(dispatcher, log);
        dispatchWhenHeard(first, dispatcher, "a", {"b", "c"});

        dispatcher.dispatch("a");

        // The hook is offered all three actions, but "b" goes no further and "c" is delivered
        // regardless.
        QCOMPARE(hook.offered, QStringList({"a", "b", "c"}));
        QCOMPARE(log, QStringList({"L1:a", "dispatched:a", "L1:c", "dispatched:c"}));
    }

    void lateReleaseDeliversAtOnceWithoutLosingTheOuterAction() {
        QFDispatcher dispatcher;
        HoldingHook hook;
        hook.held = {"a"};
        dispatcher.setHook(&hook);
        QStringList log;
        QFListener* first = addLoggingListener(dispatcher, "L1", log);
        addLoggingListener(dispatcher, "L2", log);
        logDispatched(dispatcher, log);
        dispatchWhenHeard(first, dispatcher, "a", {"b"});
        dispatcher.dispatch("a");
        QVERIFY(log.isEmpty());

        // The release happens outside a dispatch call, so the "b" that L1 dispatches is not queued
        // behind "a". It is delivered in full in the middle of "a", after which L2 still gets "a".
        hook.release("a");

        QCOMPARE(log, QStringList({"L1:a", "L1:b", "L2:b", "dispatched:b", "L2:a", "dispatched:a"}));
    }

    void destroyedHookIsBypassed() {
        QFDispatcher dispatcher;
        QStringList log;
        addLoggingListener(dispatcher, "L1", log);
        {
            // The hook dies at the end of this block while still set on the dispatcher. The first
            // "a" was held and is lost with it; the second reaches L1 directly, hence one entry.
            HoldingHook hook;
            hook.held = {"a"};
            dispatcher.setHook(&hook);
            dispatcher.dispatch("a");
        }
        dispatcher.dispatch("a");

        QCOMPARE(log, QStringList({"L1:a"}));
    }

    void appDispatcherWithoutEngineDropsVariantActions() {
        QFAppDispatcher dispatcher;
        QStringList log;
        addLoggingListener(dispatcher, "L1", log);

        // Without an engine the QVariant cannot become a JavaScript value, so a warning is given
        // and no listener hears the action.
        QTest::ignoreMessage(QtWarningMsg, "QFAppDispatcher::dispatch() - Unexpected error: engine is not available.");
        dispatcher.dispatch("a", QVariant(1));

        QVERIFY(log.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DispatcherTest)
#include "dispatcher_test.moc"
