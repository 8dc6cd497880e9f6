/*
 * Drives the tray icon without a real desktop click: the tests call its activation slot, trigger
 * its menu actions or emit its signal, then look at the window and at the recorded hook calls. The
 * menu actions are addressed by position, so the order Show, separator, Exit checked in the first
 * test is what the others build on.
 */
#include "lumora/shell/system_tray.h"

#include <QtTest>

#include <QWindow>

class SystemTrayTest : public QObject {
    Q_OBJECT
private slots:
    void menuHoldsShowSeparatorExit() {
        QWindow window;
        SystemTray tray(&window);
        const QList<QAction*> actions = tray.menu()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->text(), QString("Show"));
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[2]->text(), QString("Exit"));
        QCOMPARE(tray.toolTip(), QString("TQ Lumora Video"));
        QCOMPARE(tray.contextMenu(), tray.menu());
    }

    // Each row names one way to reach the tray and whether it should bring the window back; the
    // name picks the branch in the test below.
    void whatBringsTheWindowBack_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("single click") << "trigger" << true;
        QTest::newRow("double click") << "double" << false;
        QTest::newRow("middle click") << "middle" << false;
        QTest::newRow("menu Show") << "show" << true;
        QTest::newRow("second start") << "signal" << true;
    }
    // The cameras stopped at hiding start first; the interface is then asked to show
    // the window, a moment later, from the event loop.
    void whatBringsTheWindowBack() {
        QFETCH(QString, how);
        QFETCH(bool, shown);
        QWindow window;
        // The hooks capture this list and the window by reference, so both are declared before the
        // tray and outlive it.
        QStringList steps;
        SystemTray::Hooks hooks;
        hooks.startCameras = [&] { steps << "start cameras"; };
        hooks.showWindow = [&] {
            steps << "show window";
            window.show();
        };
        SystemTray tray(&window, hooks);
        QVERIFY(!window.isVisible());
        if (how == "trigger")
            tray.onIconActivated(QSystemTrayIcon::Trigger);
        else if (how == "double")
            tray.onIconActivated(QSystemTrayIcon::DoubleClick);
        else if (how == "middle")
            tray.onIconActivated(QSystemTrayIcon::MiddleClick);
        else if (how == "show")
            tray.menu()->actions()[0]->trigger();
        else
            emit tray.showActiveWindow();
        if (!shown) {
            QVERIFY(steps.isEmpty());
            return;
        }
        // Checked before the event loop runs again: the cameras have been started within the call
        // itself, while showing is still pending.
        QCOMPARE(steps, QStringList{"start cameras"});
        QVERIFY(!window.isVisible());
        // Keeps processing events until the window is visible or the wait times out; without that
        // the deferred hook would not run.
        QTRY_VERIFY(window.isVisible());
        // The extra parentheses keep the macro from splitting its argument at the comma in the
        // braces.
        QCOMPARE(steps, (QStringList{"start cameras", "show window"}));
    }

    void exitAsksToQuit() {
        QWindow window;
        SystemTray tray(&window);
        // The spy has to be connected before the trigger, as it counts only later emissions.
        QSignalSpy quit(&tray, &SystemTray::quitRequest);
        tray.menu()->actions()[2]->trigger();
        QCOMPARE(quit.count(), 1);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(SystemTrayTest)
#include "system_tray_test.moc"
