import QtQuick
import QtTest
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C

// A start without a window (the "passive" and log-on launch modes): the window stays hidden
// and keeps the stored window state until it is first shown.
TestCase {
    id: testCase
    name: "PassiveLaunch"
    when: windowShown

    property var win: null

    function test_theWindowStaysHiddenUntilShown() {
        MainStore.appPrefs.isFirstStart = false
        TQAnalytics.reset()
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        verify(win)
        verify(!win.visible)
        verify(!win.hasCheckWindowStatus)
        compare(TQAnalytics.eventNames(), ["AppLaunch"])
        win.showMinimized()
        win.hide()
        compare(win.windowSettingsStatus, 0, "nothing is persisted before the first showing")
        win.showWindow()
        tryCompare(win, "visible", true)
        verify(win.hasCheckWindowStatus)
        tryCompare(win, "windowSettingsStatus", C.WINDOW_STATUS.Windowed)
    }
}
