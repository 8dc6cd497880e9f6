import QtQuick
import QtTest
import stores 0.1

// The keyboard focus frame in the window: shown for focus moved within 100 ms of Tab, not later.
TestCase {
    id: testCase
    name: "FocusBox"
    when: windowShown

    property var win: null
    FakeClock { id: clock }

    function initTestCase() {
        MainStore.appPrefs.isFirstStart = false
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        win.requestActivate()
        tryCompare(win, "active", true)
        tryCompare(win.contentItem, "activeFocus", true)
        win.focusController.timerComponent = clock.timerComponent
    }

    function test_tabShowsTheFrameAroundTheFocusedItem() {
        var controller = win.focusController
        var version = findChild(win.statusBar, "versionText")
        var logo = findChild(win.statusBar, "TQLumoraLogo")
        controller.filterEvent.myTab()
        version.forceActiveFocus()
        var box = controller.focusBox
        verify(box.visible)
        compare(box.border.color, Qt.color("#00b1f1"))
        compare(box.border.width, 3)
        compare(box.width, version.width + 10)
        compare(box.height, version.height + 10)
        var p = version.mapToItem(controller, -5, -5)
        compare(box.x, p.x)
        compare(box.y, p.y)
        clock.advance(100)
        verify(!controller.showAccessibleFocusBox)
        logo.forceActiveFocus()
        verify(!box.visible, "a focus change long after the key shows no frame")
    }
}
