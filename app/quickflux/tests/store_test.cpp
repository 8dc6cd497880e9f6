/*
 * Checks in which order a store passes an action on and whose actions it hears. Native stores are
 * wired together without QML, an action is dispatched by hand, and the stores append to one log as
 * they finish, so a wrong order, a lost action and a double delivery all show in one comparison.
 */
#include <QStringList>
#include <QtTest>

#include "quickflux/action_creator.h"
#include "quickflux/dispatcher.h"
#include "quickflux/store.h"

namespace {

// A store that writes each action it finishes to a shared log as "name:type".
struct LoggedStore {
    QFStore store;
    LoggedStore(const QString& name, QStringList& log) {
        // The log is captured by reference, so it has to outlive the store; the tests declare it
        // first.
        QObject::connect(&store, &QFStore::dispatched, &store,
                         [&log, name](const QString& type, const QJSValue&) { log << name + ":" + type; });
    }
};

// A QML list property appends through its own function pointer, which takes the property itself as
// first argument.
void appendTo(QQmlListProperty<QObject> list, QObject* object) {
    list.append(&list, object);
}

} // namespace

class StoreTest : public QObject {
    Q_OBJECT
private slots:
    void nestedStoresAndTargetsFinishBeforeTheirParent() {
        QStringList log;
        LoggedStore a("A", log), b("B", log), c("C", log), d("D", log), e("E", log);
        QObject plain;
        appendTo(a.store.childrenProperty(), &b.store);
        appendTo(a.store.childrenProperty(), &plain);
        appendTo(a.store.childrenProperty(), &c.store);
        appendTo(a.store.redispatchTargetsProperty(), &d.store);
        appendTo(a.store.redispatchTargetsProperty(), &plain);
        appendTo(b.store.childrenProperty(), &e.store);

        a.store.dispatch("x");

        // E finishes inside B, then come C, the redispatch target D, and A last; the plain object
        // in both lists adds nothing.
        QCOMPARE(log, QStringList({"E:x", "B:x", "C:x", "D:x", "A:x"}));
    }

    void storeThatIsChildAndTargetHearsTwice() {
        QStringList log;
        LoggedStore a("A", log), b("B", log);
        appendTo(a.store.childrenProperty(), &b.store);
        appendTo(a.store.redispatchTargetsProperty(), &b.store);

        a.store.dispatch("x");

        // Being in both lists is not filtered out: B logs once as child and once as target.
        QCOMPARE(log, QStringList({"B:x", "B:x", "A:x"}));
    }

    void rebindingStopsTheOldDispatcher() {
        QStringList log;
        LoggedStore a("A", log);
        QFDispatcher first, second;
        QSignalSpy bound(&a.store, &QFStore::bindSourceChanged);
        a.store.bind(&first);
        a.store.bind(&first);
        first.dispatch("one");
        a.store.bind(&second);
        first.dispatch("lost");
        second.dispatch("two");

        QCOMPARE(log, QStringList({"A:one", "A:two"}));
        // Binding the same source again still emits the signal, hence three for three calls, yet
        // "one" is logged once.
        QCOMPARE(bound.count(), 3);
    }

    void bindingToACreatorFollowsItsDispatcher() {
        QStringList log;
        LoggedStore a("A", log);
        QFDispatcher first, second;
        QFActionCreator creator;
        creator.setDispatcher(&first);
        a.store.setProperty("bindSource", QVariant::fromValue<QObject*>(&creator));
        first.dispatch("one");
        // The store has to follow the creator to its new dispatcher without being bound again.
        creator.setDispatcher(&second);
        first.dispatch("lost");
        second.dispatch("two");
        creator.dispatch("three");

        QCOMPARE(log, QStringList({"A:one", "A:two", "A:three"}));
    }

    void changingCreatorsOverOneDispatcherDeliversOnce() {
        QStringList log;
        LoggedStore a("A", log);
        QFDispatcher dispatcher;
        QFActionCreator first, second;
        first.setDispatcher(&dispatcher);
        second.setDispatcher(&dispatcher);
        a.store.bind(&first);
        a.store.bind(&second);
        dispatcher.dispatch("x");

        // Leaving the first creator must also drop the connection to its dispatcher, or x would be
        // logged twice.
        QCOMPARE(log, QStringList({"A:x"}));
    }

    void sourceOfAnotherClassConnectsNothing() {
        QStringList log;
        LoggedStore a("A", log);
        QFDispatcher dispatcher;
        a.store.bind(&dispatcher);
        QObject other;
        a.store.bind(&other);
        dispatcher.dispatch("x");

        // A plain object offers nothing to listen to, but binding it still releases the earlier
        // dispatcher.
        QVERIFY(log.isEmpty());
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "store_test.moc"
