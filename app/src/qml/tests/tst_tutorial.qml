import QtQuick
import QtTest
import QuickFlux 1.1
import FirstLaunchHandler 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/uiLogic.js" as L

// First start with empty settings: the window, the tutorial over the disabled page, and the
// tutorial's pages and start-at-log-on choice.
TestCase {
    id: testCase
    name: "Tutorial"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null

    function cameras(n) {
        var list = []
        for (var i = 0; i < n; ++i)
            list.push({ id: "cam" + i, camera: { id: "dev" + i, description: "Camera " + i }, config: {} })
        return list
    }

    function initTestCase() {
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        verify(win)
        tryCompare(win, "visible", true)
    }
    function findTutorial() { return win.tutorialItem }

    // Runs first: nothing stored yet.
    function test_1_firstStartShowsTheTutorialOverADisabledPage() {
        compare(win.width, 1024)
        compare(win.height, 768)
        compare(L.centredPosition(1280, 800, 1024, 768), { x: 128, y: 16 })
        compare(L.centredPosition(1280, 600, 1024, 768), { x: 128, y: 0 }, "never above the screen's top")
        var tutorial = findTutorial()
        verify(tutorial.visible)
        compare(tutorial.currentIndex, 0)
        verify(tutorial.followSystemStartup.checked, "the box starts ticked on the first start")
        verify(!findChild(win.contentItem, "qlPageView").enabled)
        verify(!win.statusBar.enabled)
    }

    // The first start's model preparation covers the window: the tutorial's keys, a wheel and a
    // press do nothing under it, and the keys come back to the tutorial afterwards.
    function test_1a_theBusyCoverTakesKeysWheelAndPressesAndGivesTheKeysBack() {
        var tutorial = findTutorial()
        var indicator = findChild(tutorial, "tutorialPageIndicator")
        indicator.forceActiveFocus()
        var below = Qt.createQmlObject("import QtQuick; MouseArea { anchors.fill: parent; z: 9; "
                                       + "property int wheels: 0; property int presses: 0; "
                                       + "onWheel: wheels++; onPressed: presses++ }", win.contentItem)
        AppActions.setBusyLoading(true)
        var cover = findChild(win.contentItem, "busyLoading")
        verify(cover.visible)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(tutorial.currentIndex, 0)
        verify(prefs.isFirstStart)
        verify(tutorial.visible)
        mouseWheel(cover, cover.width / 2, cover.height / 2, 0, -120)
        mouseClick(cover, 10, cover.height / 2)
        compare(below.wheels, 0)
        compare(below.presses, 0)

        AppActions.setBusyLoading(false)
        verify(indicator.activeFocus)
        keyClick(Qt.Key_Right)
        compare(tutorial.currentIndex, 1)
        keyClick(Qt.Key_Left)
        compare(tutorial.currentIndex, 0)
        mouseWheel(win.contentItem, win.width / 2, win.height / 2, 0, -120)
        compare(below.wheels, 1, "the probe itself hears the wheel")
        below.destroy()
    }

    function test_2_nextTwiceFinishesAndRegistersAutoStart() {
        var tutorial = findTutorial()
        FirstLaunchHandler.calls = []
        FirstLaunchHandler.autoStartResult = true
        tutorial.next()
        compare(tutorial.currentIndex, 1)
        verify(prefs.isFirstStart)
        tutorial.next()
        verify(!prefs.isFirstStart)
        verify(!tutorial.visible)
        compare(tutorial.currentIndex, 0)
        compare(FirstLaunchHandler.calls.map(function(c) { return c.name }), ["addAutoLauncherWithStartup"])
        verify(prefs.isAutoLauncherWithSystemStartup)
        verify(findChild(win.contentItem, "qlPageView").enabled)
        verify(win.statusBar.enabled)
    }

    function test_3_reopenedTutorialShowsTheStoredChoiceAndUntickingRemovesAtOnce() {
        var tutorial = findTutorial()
        AppActions.setIsShowTutorial(true)
        verify(tutorial.visible)
        verify(tutorial.followSystemStartup.checked)
        FirstLaunchHandler.calls = []
        mouseClick(tutorial.followSystemStartup)
        verify(!tutorial.followSystemStartup.checked)
        compare(FirstLaunchHandler.calls.map(function(c) { return c.name }), ["removeAutoLauncherWithStartup"])
        verify(!prefs.isAutoLauncherWithSystemStartup)
        // A failed registration leaves the flag false.
        FirstLaunchHandler.autoStartResult = false
        mouseClick(tutorial.followSystemStartup)
        verify(!prefs.isAutoLauncherWithSystemStartup)
        FirstLaunchHandler.autoStartResult = true
        findChild(tutorial, "tutorialPageIndicator").forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(tutorial.currentIndex, 1)
        keyClick(Qt.Key_Left)
        compare(tutorial.currentIndex, 0)
        tutorial.previous()
        compare(tutorial.currentIndex, 0, "never below the first page")
        AppActions.setIsShowTutorial(false)
    }

    function test_cameraEntries_data() {
        return [
            { tag: "seven cameras", count: 7, top: "Camera 5", entries: 6, virtual: false },
            { tag: "five cameras", count: 5, top: T.tqLumoraCameraDF, entries: 6, virtual: true },
            { tag: "none", count: 0, top: T.tqLumoraCameraDF, entries: 1, virtual: true }
        ]
    }
    function test_cameraEntries(row) {
        var entries = L.tutorialCameraEntries(cameras(row.count), T.tqLumoraCameraDF)
        compare(entries.length, row.entries)
        compare(entries[0].label, row.top)
        compare(entries.some(function(e) { return e.chosen }), row.virtual)
        // The drop-down draws what the store holds.
        prefs.cameraList = cameras(row.count)
        compare(findChild(findTutorial(), "tutorialCameraEntries").count, row.entries)
        prefs.cameraList = []
    }

    function test_anUnnamedCameraReadsUnknown() {
        var entries = L.tutorialCameraEntries([{ id: "x", camera: { id: "d" } }], "virtual")
        compare(entries.map(function(e) { return e.label }), ["virtual", "unknown"])
    }
}
