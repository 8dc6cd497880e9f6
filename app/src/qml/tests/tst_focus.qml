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
    Component {
        id: scrollerComponent
        // A scrolled list holding a focusable row; the box must stay over the row as it scrolls.
        Flickable {
            property bool focusBounds: true
            property alias row: row
            x: 100
            y: 100
            width: 200
            height: 100
            contentHeight: 400
            Rectangle {
                id: row
                y: 150
                width: 100
                height: 30
                activeFocusOnTab: true
            }
        }
    }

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
        var drawn = box.mapToItem(controller, 0, 0)
        compare(drawn.x, p.x)
        compare(drawn.y, p.y)
        clock.advance(100)
        verify(!controller.showAccessibleFocusBox)
        logo.forceActiveFocus()
        verify(!box.visible, "a focus change long after the key shows no frame")
    }

    function test_theFrameFollowsAScrolledItemAndHidesOutsideItsBounds() {
        var controller = win.focusController
        var scroller = createTemporaryObject(scrollerComponent, win.contentItem)
        controller.filterEvent.myTab()
        scroller.row.forceActiveFocus()
        var box = controller.focusBox
        verify(box.visible)
        compare(box.mapToItem(controller, 0, 0).y, scroller.row.mapToItem(controller, 0, -5).y)
        compare(box.opacity, 0, "the row starts below the visible part of the list")

        scroller.contentY = 120
        compare(box.mapToItem(controller, 0, 0).y, scroller.row.mapToItem(controller, 0, -5).y,
                "the frame moved with the row")
        compare(box.opacity, 1, "the row is inside the list now")

        scroller.contentY = 200
        compare(box.opacity, 0, "the row went above the list's top")
        clock.advance(100)
        findChild(win.statusBar, "TQLumoraLogo").forceActiveFocus()
        verify(!box.visible)
        compare(box.mapToItem(controller, 0, 0), Qt.point(0, 0), "hiding clears the correction and the tracking")
    }
}
