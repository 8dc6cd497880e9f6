/*
 * Feeds hand-made events to the filter and records which signals come out. A table covers the keys
 * and modifiers, a second test covers auto-repeat and mouse events, and the last one installs the
 * filter on a real object to see that the key still gets there.
 */
#include "lumora/registration/filter_event.h"

#include <QtTest>

#include <QKeyEvent>
#include <QMouseEvent>

class FilterEventTest : public QObject {
    Q_OBJECT
private slots:
    void keyPressesBecomeSignals_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Names of the expected signals joined by commas; empty means none, and an unexpected
        // second signal would make the text longer and fail the row.
        QTest::addColumn<QString>("emitted");
        const int press = QEvent::KeyPress;
        QTest::newRow("tab") << press << int(Qt::Key_Tab) << 0 << "tab";
        // The plain keys match whatever the modifiers are, so Ctrl+Tab counts as Tab.
        QTest::newRow("ctrl+tab") << press << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "tab";
        // Qt reports Shift+Tab as the key Backtab with Shift still held, not as Tab with Shift.
        QTest::newRow("shift+tab") << press << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "backtab";
        // The back-tab check wants Shift and nothing else, so the added Ctrl silences it.
        QTest::newRow("ctrl+shift+tab") << press << int(Qt::Key_Backtab) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                        << "";
        QTest::newRow("return") << press << int(Qt::Key_Return) << 0 << "return";
        // The keypad key is Key_Enter and carries KeypadModifier, which must not stop the match.
        QTest::newRow("keypad enter") << press << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "enter";
        QTest::newRow("other key") << press << int(Qt::Key_A) << 0 << "";
        QTest::newRow("release") << int(QEvent::KeyRelease) << int(Qt::Key_Tab) << 0 << "";
    }
    void keyPressesBecomeSignals() {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, emitted);
        FilterEvent filter;
        QStringList seen;
        connect(&filter, &FilterEvent::myTab, [&] { seen << "tab"; });
        connect(&filter, &FilterEvent::myBackTab, [&] { seen << "backtab"; });
        connect(&filter, &FilterEvent::myReturn, [&] { seen << "return"; });
        connect(&filter, &FilterEvent::myEnter, [&] { seen << "enter"; });
        QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers));
        // The filter ignores the watched object, so it can stand in for it; the result has to be
        // false on every row, with or without a signal.
        QVERIFY(!filter.eventFilter(&filter, &event));
        QCOMPARE(seen.join(","), emitted);
    }

    void autoRepeatEmitsAgainAndMouseNothing() {
        FilterEvent filter;
        QSignalSpy tabs(&filter, &FilterEvent::myTab);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The last argument marks the press as auto-repeat; the filter does not look at it, so
        // holding Tab counts again, giving 2 in all.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QString(), true);
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        filter.eventFilter(&filter, &first);
        filter.eventFilter(&filter, &repeat);
        QVERIFY(!filter.eventFilter(&filter, &click));
        QCOMPARE(tabs.count(), 2);
    }

    // Installed on a real target, the keys still arrive there.
    void neverBlocksTheTarget() {
        struct Target : QObject {
            int keys = 0;
            bool event(QEvent* e) override {
                // Counts presses that get past the filter; the bool adds 0 or 1.
                keys += e->type() == QEvent::KeyPress;
                return QObject::event(e);
            }
        } target;
        FilterEvent filter;
        target.installEventFilter(&filter);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent runs installed filters first and delivers before it returns, so a filter
        // returning true would leave the count at 0.
        QCoreApplication::sendEvent(&target, &event);
        QCOMPARE(target.keys, 1);
    }
};

QTEST_MAIN(FilterEventTest)
#include "filter_event_test.moc"
