import QtQuick
import QtTest
import EnvManager 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// Main page and status bar: tabs with and without cameras, Help, version and battery texts.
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
}
