/*
 * Checks that an engine has one application dispatcher of its own and how a singleton lookup
 * fails. The failing lookups announce their warnings beforehand, because QTest fails a test when
 * an announced message does not arrive.
 */
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "quickflux/app_dispatcher.h"
#include "quickflux/support.h"

Q_IMPORT_QML_PLUGIN(QuickFluxPlugin)

class SupportTest : public QObject {
    Q_OBJECT
private slots:
    void instanceIsTheEnginesOwnDispatcher() {
        QQmlEngine engine;
        QQmlEngine otherEngine;

        QFAppDispatcher* first = QFAppDispatcher::instance(&engine);
        QFAppDispatcher* again = QFAppDispatcher::instance(&engine);
        QFAppDispatcher* other = QFAppDispatcher::instance(&otherEngine);

        QVERIFY(first);
        QCOMPARE(again, first);
        QVERIFY(other != first);
        // Ties the dispatcher to the engine it was asked for, beyond being a different object per
        // engine.
        QCOMPARE(qmlEngine(first), &engine);
    }

    void appDispatcherConvertsVariantsWithItsEngine() {
        QQmlEngine engine;
        QFAppDispatcher* dispatcher = QFAppDispatcher::instance(&engine);
        QJSValue received;
        connect(dispatcher, &QFDispatcher::dispatched, this,
                [&](const QString&, const QJSValue& message) { received = message; });

        dispatcher->dispatch("a", QVariant(QVariantMap{{"n", 3}}));

        // The variant map must arrive as a script object, so n reads back as 3.
        QCOMPARE(received.property("n").toInt(), 3);
    }

    void unknownTypeWarnsAndGivesNull() {
        QQmlEngine engine;
        // The module resolves but the name does not, so the failure comes from evaluating it and
        // the last line has no more to say than "Unknown".
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReferenceError: Missing is not defined"));
        QTest::ignoreMessage(QtWarningMsg, "QuickFlux: Failed to gain singleton object: Missing");
        QTest::ignoreMessage(QtWarningMsg, "Error: Unknown");

        QCOMPARE(QuickFlux::singletonObject(&engine, "QuickFlux", 1, 0, "Missing"), nullptr);
    }

    void unknownModuleWarnsWithTheEnginesErrorAndGivesNull() {
        QQmlEngine engine;
        QTest::ignoreMessage(QtWarningMsg, "QuickFlux: Failed to gain singleton object: AppDispatcher");
        // Here the import itself fails and the error names the module; the rest of the wording is
        // Qt's, hence the loose pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error: .*NoSuchModule"));

        QCOMPARE(QuickFlux::singletonObject(&engine, "NoSuchModule", 1, 0, "AppDispatcher"), nullptr);
    }
};

QTEST_MAIN(SupportTest)
#include "support_test.moc"
