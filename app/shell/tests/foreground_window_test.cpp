// The program's own foreground window and bringing it to the top: under the
// offscreen platform through Qt's focus window, under X11 through the window
// manager's record of the active window, which the test writes itself in the
// place of a window manager.
#include "lumora/shell/process_helpers.h"

#include <QtTest>

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t* x11Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Writes _NET_ACTIVE_WINDOW on the root window, as a window manager does.
void setNetActiveWindow(xcb_window_t window) {
    xcb_connection_t* connection = x11Connection();
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
    QVERIFY(atom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, rootWindow(connection), atom->atom, XCB_ATOM_WINDOW, 32, 1,
                        &window);
    std::free(atom);
    xcb_flush(connection);
}

// A window of no QWindow of this program: to the helpers, another program's.
xcb_window_t foreignWindow() {
    xcb_connection_t* connection = x11Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_flush(connection);
    return window;
}

} // namespace

class ForegroundWindowTest : public QObject {
    Q_OBJECT
private slots:
    void ownActiveWindowIsTheForegroundOne() {
        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (onX11()) {
            setNetActiveWindow(static_cast<xcb_window_t>(window.winId()));
        } else {
            utils::bringWindowToTop(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QCOMPARE(utils::getOwnForegroundWindow(), &window);
    }

    void aChildWindowAnswersWithItsTopLevelWindow() {
        if (!onX11())
            QSKIP("only X11 names the active window by its id");
        QWindow window;
        window.resize(200, 100);
        QWindow child(&window);
        child.resize(50, 50);
        child.show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setNetActiveWindow(static_cast<xcb_window_t>(child.winId()));
        QCOMPARE(utils::getOwnForegroundWindow(), &window);
    }

    void anotherProgramsWindowIsNotOwn() {
        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (onX11()) {
            setNetActiveWindow(foreignWindow());
            QCOMPARE(utils::getOwnForegroundWindow(), nullptr);
            setNetActiveWindow(XCB_WINDOW_NONE);
            QCOMPARE(utils::getOwnForegroundWindow(), nullptr);
        } else {
            // Offscreen, no other program has windows: only ours going away leaves
            // the program without a foreground window.
            {
                QWindow gone;
                gone.show();
                utils::bringWindowToTop(&gone);
                QVERIFY(QTest::qWaitForWindowActive(&gone));
            }
            QTRY_COMPARE(utils::getOwnForegroundWindow(), nullptr);
        }
    }

    void bringingToTopKeepsPlaceAndSizeAndAcceptsNoWindow() {
        utils::bringWindowToTop(nullptr);
        QWindow window;
        window.setGeometry(40, 30, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();
        utils::bringWindowToTop(&window);
        QCoreApplication::processEvents();
        QCOMPARE(window.geometry(), before);
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(ForegroundWindowTest)
#include "foreground_window_test.moc"
