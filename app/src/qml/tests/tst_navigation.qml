import QtQuick
import QtTest
import EnvManager 1.0
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// Main page and status bar: tabs with and without cameras, Help, version and battery texts; the
// canvas size and camera refresh that follow the store.
TestCase {
    id: testCase
    name: "Navigation"
    when: windowShown

    readonly property var prefs: MainStore.appPrefs
    property var win: null

    function initTestCase() {
        prefs.isFirstStart = false
        prefs.cameraList = []
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
    }

    function test_1_withoutACameraTheMixerTabIsAbsent() {
        var navbar = win.page.navbar
        compare(navbar.tabRepeater.count, 1)
        compare(navbar.navbarCurrentIndex, -1)
        verify(win.page.cameraSettingPage.visible)
        verify(!win.page.studioPage.visible)
    }

    function test_2_aCameraAddsTheMixerTabAndTheIndexFollowsThePage() {
        var navbar = win.page.navbar
        prefs.curPageId = C.studioID
        prefs.cameraList = [{ id: "a", camera: { id: "d", description: "Front" }, config: {} }]
        compare(navbar.tabRepeater.count, 2)
        tryCompare(navbar, "navbarCurrentIndex", 1)
        verify(win.page.studioPage.visible)
        verify(!win.page.cameraSettingPage.visible)
        mouseClick(navbar.tabRepeater.itemAt(0))
        compare(prefs.curPageId, C.cameraSettingID)
        verify(win.page.cameraSettingPage.visible)
        prefs.cameraList = []
        tryCompare(navbar, "navbarCurrentIndex", -1)
        compare(navbar.tabRepeater.count, 1)
        verify(win.page.cameraSettingPage.visible)
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Low)
    }

    function test_helpOpensTheTutorial() {
        mouseClick(findChild(win.contentItem, "helpButton"))
        verify(prefs.isShowTutorial)
        verify(win.tutorialItem.visible)
        AppActions.setIsShowTutorial(false)
    }

    function test_versionText() {
        compare(findChild(win.statusBar, "versionText").text, "Version " + EnvManager.appVersion + " ")
    }

    function test_batteryText_data() {
        return [
            { tag: "no battery", battery: false, level: 1, text: "" },
            { tag: "low", battery: true, level: 1, text: T.lowBatteryUsage },
            { tag: "medium", battery: true, level: 2, text: T.mediumBatteryUsage },
            { tag: "high", battery: true, level: 3, text: T.highBatteryUsage },
            { tag: "other", battery: true, level: 7, text: T.highBatteryUsage }
        ]
    }
    function test_batteryText(row) {
        AppActions.setHasBattery(row.battery)
        AppActions.setBatteryUsage(row.level)
        compare(findChild(win.statusBar, "batteryInfo").visible, row.battery)
        if (row.battery)
            compare(findChild(win.statusBar, "batteryText").text, row.text)
        AppActions.setHasBattery(false)
    }

    // Stand-ins of the canvas and the camera views that log what the page asks of them.
    property var log: []
    property QtObject fakeCanvas: QtObject {
        function setLayoutSize(w, h) { testCase.log.push("size " + w + "x" + h) }
    }
    property QtObject fakeViews: QtObject {
        function updateAllCameraResolution() { testCase.log.push("resolution") }
        function updateCameraStatus() { testCase.log.push("status") }
    }
    function layoutWith(resolution, width, height) {
        return { type: C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, width: width, height: height, resolution: resolution,
                 fittingType: C.FITTING_TYPE.FitIn, sourceList: [] }
    }
    function useFakes() {
        prefs.canOpenCamera = false
        win.page.canvas = fakeCanvas
        win.page.cameraViews = fakeViews
        win.page.lastLayoutResolution = null
        log = []
    }
    function cleanup() {
        win.page.canvas = win.multiCameraObject
        win.page.cameraViews = win.page.cameraSettingPage.cameraViews
    }

    function test_canvasSizeFollowsTheLayoutResolutionOnceCamerasMayOpen() {
        useFakes()
        var r720 = { id: 4, name: "720p", resolution: "1280x720" }
        prefs.layoutConfig = layoutWith(r720, 1280, 720)
        compare(log, [], "before the cameras may open nothing is sized")
        prefs.canOpenCamera = true
        compare(log, ["size 1280x720", "status"], "the first run sizes only the canvas")
        log = []
        // Stored layouts keep width and height as the text of the resolution.
        prefs.layoutConfig = layoutWith({ id: 3, name: "1080p", resolution: "1920x1080" }, "1920", "1080")
        compare(log, ["size 1920x1080", "resolution"], "another resolution sizes the canvas and the cameras")
        log = []
        prefs.layoutConfig = layoutWith({ id: 1, name: "Auto", resolution: "1920x1080" }, "1920", "1080")
        compare(log, [], "a record with the same resolution text changes nothing")
        compare(win.page.lastLayoutResolution.id, 1, "the record is copied on every run")
        prefs.layoutConfig = layoutWith(null, 1280, 720)
        compare(log, [], "a layout without a resolution record is not applied")
        prefs.canOpenCamera = false
        compare(log, ["status"], "closing the cameras only refreshes them")
    }

    function test_theFirstRunSetsTheRealCanvas() {
        prefs.canOpenCamera = false
        win.page.lastLayoutResolution = null
        prefs.layoutConfig = layoutWith({ id: 3, name: "1080p", resolution: "1920x1080" }, "1920", "1080")
        MultiCamera.canvasResolution = Qt.size(-1, -1)
        prefs.canOpenCamera = true
        compare(MultiCamera.canvasResolution, Qt.size(1920, 1080))
        prefs.canOpenCamera = false
    }

    function test_storeRequestsRefreshTheCameras() {
        useFakes()
        AppActions.setNeedUpdateCameraResolution(true)
        compare(log, ["resolution"])
        verify(!prefs.needUpdateCameraResolution, "the request is answered")
        log = []
        AppActions.setIsNeedUpdateCamera(true)
        compare(log, ["status"])
        verify(!prefs.isNeedUpdateCamera, "the request is answered")
    }
}
