/*
 * Exercises conversion in both directions on small graphs of Node objects built on the stack.
 * Dehydrating is checked for null links, cycles and shared objects, rehydrating for nested maps,
 * unchanged values and entries that do not fit.
 */
#include <QtTest>

#include "quickflux/hydrate.h"
#include "quickflux/object.h"

namespace {

// A state object with plain values and links to further state objects.
class Node : public QFObject {
    Q_OBJECT
    Q_PROPERTY(int value MEMBER m_value NOTIFY valueChanged)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY labelChanged)
    Q_PROPERTY(QObject* left MEMBER m_left CONSTANT)
    Q_PROPERTY(QObject* right MEMBER m_right CONSTANT)
public:
    using QFObject::QFObject;
    int m_value = 0;
    QString m_label;
    // Plain links without ownership, so a test can join stack objects into any shape, cycles
    // included.
    QObject* m_left = nullptr;
    QObject* m_right = nullptr;
signals:
    void valueChanged();
    void labelChanged();
};

} // namespace

class HydrateTest : public QObject {
    Q_OBJECT
private slots:
    void dehydrateNestsObjectsAndLeavesOutNullOnes() {
        Node root, child;
        root.m_value = 1;
        root.m_label = "root";
        child.m_value = 2;
        root.m_left = &child;

        const QVariantMap map = QFHydrate().dehydrate(&root);

        // QVariantMap sorts its keys, so the list is alphabetical and not in order of declaration;
        // the null right has no entry.
        QCOMPARE(map.keys(), QStringList({"label", "left", "value"}));
        QCOMPARE(map["left"].toMap(), QVariantMap({{"label", QString()}, {"value", 2}}));
    }

    void dehydrateOfACycleTerminates() {
        Node a, b;
        a.m_left = &b;
        b.m_left = &a;
        // Gives two cycles at once, a to b to a and b to itself. While b is read the path holds
        // both objects, so both of its links are left out.
        b.m_right = &b;
        b.m_value = 5;

        const QVariantMap map = QFHydrate().dehydrate(&a);

        const QVariantMap nested = map["left"].toMap();
        QCOMPARE(nested["value"].toInt(), 5);
        QVERIFY(!nested.contains("left"));
        QVERIFY(!nested.contains("right"));
    }

    void objectSharedWithoutACycleIsWrittenEachTime() {
        Node root, shared;
        shared.m_value = 9;
        root.m_left = &shared;
        // The first visit to shared is over, and shared is off the path again, before right is
        // read.
        root.m_right = &shared;

        const QVariantMap map = QFHydrate().dehydrate(&root);

        QCOMPARE(map["left"].toMap()["value"].toInt(), 9);
        QCOMPARE(map["right"].toMap()["value"].toInt(), 9);
    }

    void rehydrateFillsNestedObjectsAndWritesOnlyChanges() {
        Node root, child;
        root.m_left = &child;
        root.m_label = "same";
        QSignalSpy labelWrites(&root, &Node::labelChanged);
        QSignalSpy childWrites(&child, &Node::valueChanged);

        // The label equals the current one and is skipped. The map under "left" goes into child,
        // so the pointer in root stays as it was.
        QFHydrate().rehydrate(&root, {{"label", "same"}, {"value", 4}, {"left", QVariantMap{{"value", 6}}}});

        QCOMPARE(root.m_value, 4);
        QCOMPARE(child.m_value, 6);
        QCOMPARE(root.m_left, &child);
        QCOMPARE(labelWrites.count(), 0);
        QCOMPARE(childWrites.count(), 1);
    }

    void rehydrateWarnsAndGoesOnForBadEntries() {
        Node root, child;
        root.m_left = &child;

        QTest::ignoreMessage(QtWarningMsg, "Hydrate.rehydrate: expect a QVariantMap property but it is not: left");
        QTest::ignoreMessage(QtWarningMsg, "Hydrate.rehydrate: missing property is not existed");
        // Entries are visited in key order: left, missing, value. The valid one comes last, so the
        // 8 arriving shows that the loop went on after both warnings.
        QFHydrate().rehydrate(&root, {{"left", 3}, {"missing", 1}, {"value", 8}});

        QCOMPARE(root.m_value, 8);
        QCOMPARE(root.m_left, &child);
    }
};

QTEST_GUILESS_MAIN(HydrateTest)
#include "hydrate_test.moc"
