import QtQuick
import QtQuick.Window
import QtTest
import QuickFlux 1.1
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C

// The root window: size classes, the minimum size against the desktop, the return from full
// screen, closing, and the stopped-cameras mask.
TestCase {
    id: testCase
    name: "RootWindow"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null
    property var dispatched: []

    SignalSpy { id: spy; signalName: "visibilityChanged" }

    function initTestCase() {
        AppDispatcher.addListener(function(type, message) { dispatched.push({ type: type, message: message }) })
        prefs.isFirstStart = false
    }
    function init() {
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        verify(win, "main.qml loads")
        spy.target = win
        win.desktopAvailableSize = Qt.size(1280, 800)
        tryCompare(win, "visible", true)
        // The platform reports the first showing later; start from a settled window.
        tryVerify(function() { return spy.count > 0 })
        win.width = 1024
        win.height = 768
        AppActions.setScreenSize(C.SCREEN_SIZE.NORMAL)
        dispatched = []
    }
    function cleanup() {
        win.destroy()
        wait(0)
        prefs.recordStatus = C.RECORD_STATUS.NONE
        prefs.isStopAllCamera = false
    }
    function ofType(type) { return dispatched.filter(function(a) { return a.type === type }) }

    function test_sizeClassIsDispatchedOnlyWhenItChanges() {
        var steps = [
            { width: 1000, sent: [] },
            { width: 899, sent: [1] },
            { width: 900, sent: [1, 2] },
            { width: 1499, sent: [1, 2] },
            { width: 1500, sent: [1, 2, 3] },
            { width: 1700, sent: [1, 2, 3] }
        ]
        steps.forEach(function(step) {
            win.width = step.width
            // The platform reports the new size later.
            tryVerify(function() { return win.windowSize.width === step.width })
            compare(ofType("setScreenSize").map(function(a) { return a.message }), step.sent, "width " + step.width)
        })
        compare(prefs.screenSize, C.SCREEN_SIZE.LARGE)
    }

    function test_minimumSizeFollowsTheDesktop() {
        win.appTitleBarHeight = 32
        win.desktopAvailableSize = Qt.size(1280, 700)
        tryVerify(function() { return win.windowSize.height === 668 })
        compare(win.minimumHeight, 668)
        compare(win.minimumWidth, 528)
        compare(win.height, 668, "a windowed window is cut to the desktop")
        win.desktopAvailableSize = Qt.size(500, 1000)
        tryVerify(function() { return win.windowSize.width === 500 })
        compare(win.minimumWidth, 500)
        compare(win.minimumHeight, 720)
        compare(win.width, 500)
    }

    function test_fullScreenThenWindowedGivesACentredWindow() {
        win.hide()
        tryVerify(function() { return spy.count > 1 })
        win.hasCheckWindowStatus = false
        win.width = 1200
        win.height = 790
        win.windowSettingsStatus = C.WINDOW_STATUS.FullScreen
        win.showWindow()
        tryCompare(win, "visibility", Window.FullScreen)
        verify(win.needResizeWindow)
        compare(win.windowSettingsStatus, C.WINDOW_STATUS.FullScreen)
        win.showNormal()
        tryCompare(win, "width", 1024)
        compare(win.height, 768)
        compare(win.x, 128)
        compare(win.y, 16)
        compare(win.windowSettingsStatus, C.WINDOW_STATUS.Windowed)
        // Later returns keep the user's size.
        win.width = 900
        spy.clear()
        win.showFullScreen()
        tryVerify(function() { return spy.count > 0 && win.windowSettingsStatus === C.WINDOW_STATUS.FullScreen })
        spy.clear()
        win.showNormal()
        tryVerify(function() { return spy.count > 0 && win.windowSettingsStatus === C.WINDOW_STATUS.Windowed })
        compare(win.width, 900)
    }

    function test_closingHidesToTheTrayOrMinimises_data() {
        return [
            { tag: "tray", tray: true, visible: false },
            { tag: "no tray", tray: false, visible: true }
        ]
    }
    function test_closingHidesToTheTrayOrMinimises(row) {
        win.hasSystemTray = row.tray
        win.width = 1100
        tryCompare(win, "windowSettingsWidth", 1100, 5000, "the window record follows the window")
        win.close()
        tryCompare(win, "visible", row.visible)
        if (!row.visible)
            compare(win.visibility, Window.Hidden)
        else
            tryCompare(win, "visibility", Window.Minimized)
        compare(ofType("setAppVisible").pop().message, false)
        verify(MultiCamera.callsOf("setMultiCameraState").length > 0)
    }

    function test_closingDuringARecordingStopsAndKeepsIt_data() {
        return [
            { tag: "recording", status: C.RECORD_STATUS.RECORDING, stops: true },
            { tag: "paused", status: C.RECORD_STATUS.PAUSE, stops: true },
            { tag: "already stopping", status: C.RECORD_STATUS.STOPING, stops: false },
            { tag: "idle", status: C.RECORD_STATUS.NONE, stops: false }
        ]
    }
    function test_closingDuringARecordingStopsAndKeepsIt(row) {
        win.hasSystemTray = true
        prefs.recordStatus = row.status
        prefs.videoSavePath = "/home/user/Videos/clip.mp4"
        win.close()
        compare(ofType("setRecordStatus").length, row.stops ? 1 : 0)
        compare(ofType("setIsStopAndDeleteRecord").length, 0, "the recording is never discarded")
        if (row.stops) {
            compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
            verify(win.toast.shown)
            verify(win.toast.text.indexOf("/home/user/Videos/clip.mp4") >= 0, win.toast.text)
        }
        tryCompare(win, "visible", false)
    }

    function test_aTapOnTheMaskWakesTheCameras() {
        var mask = findChild(win.contentItem.parent, "topMask")
        verify(!mask.visible)
        AppActions.setIsStopAllCamera(true)
        verify(mask.visible)
        dispatched = []
        mouseClick(mask)
        compare(dispatched.map(function(a) { return a.type }), ["setCameraShowSwitch", "setIsStopAllCamera"])
        verify(!mask.visible)
    }
}
