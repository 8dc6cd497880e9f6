import QtQuick
import QtTest
import "qrc:/src/qml/actions"
import "qrc:/src/qml/exec"
import "qrc:/src/qml/stores"
import "qrc:/src/qml/views/camera"

// First of two processes on one settings file: the defaults of a first start, then
// changes that the second process (tst_persist_read.qml) must find.
TestCase {
    name: "PersistWrite"

    readonly property var prefs: MainStore.appPrefs

    Exec { id: exec }
    CameraKeystone {
        id: keystone
        width: 640
        height: 360
        configId: "usb-1"
        exec: exec
    }

    function test_1_defaultsOfAFirstStart() {
        compare(prefs.curPageId, "cameraSetting")
        compare(prefs.isFirstStart, true)
        compare(prefs.isAutoLauncherWithSystemStartup, false)
        compare(prefs.smallPreviewPositionRatio, [0.11, 0.17])
        compare(JSON.stringify(prefs.keystoneType), JSON.stringify({ cameraId: 1 }))
        compare(JSON.stringify(prefs.cameraMaxResolutionList), JSON.stringify({ cameraId: "x" }))
        compare(prefs.bgId, 100)
        compare(prefs.bgData, [])
        compare(prefs.cameraList, [])
        compare(prefs.allUsedCameraList, [])
        compare(prefs.cameraKeystoneInfos, [])
        compare(prefs.cacheCharacter, [])
        compare(prefs.curCameraId, "")
        compare(prefs.initialized, false)
        compare(prefs.isSidebarExpand, true)
        compare(prefs.layoutConfig, undefined)
    }

    function test_2_changesToWrite() {
        AppActions.checkConfiguration([{ id: "usb-1", description: "Desk camera", isDefault: true }])
        AppActions.setCurrentPageId("studio")
        AppActions.setIsFirstStart(false)
        AppActions.setIsAutoLauncherWithSystemStartup(true)
        AppActions.setSidebarExpand(false)
        AppActions.setKeystoneType({ cameraId: "usb-1", type: 2 })
        AppActions.setCameraKeystoneInfo({ configId: "usb-1", type: 2, rightResolution: "1280x720",
                                           points: [{ width: 1, height: 2 }, { width: 3, height: 4 },
                                                    { width: 5, height: 6 }, { width: 7, height: 8 }] })
        AppActions.setCacheCharacter(["a"])
        AppActions.setBgId(101)
        AppActions.setAutoCameraList(["usb-1"])
        AppActions.setSmallPreviewPositionRatio([0.5, 0.25])
        compare(prefs.curPageId, "studio")
    }

    // The program quits while the user edits new corners: the accepted ones are what the
    // next start finds.
    function test_3_quitDuringAManualKeystoneEdit() {
        keystone.show()
        compare(prefs.flattenPopInfo.configId, "usb-1")
        compare(prefs.cameraKeystoneInfos[0].points[3].height, 8)
    }
}
