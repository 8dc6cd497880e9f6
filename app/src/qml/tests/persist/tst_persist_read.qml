import QtQuick
import QtTest
import "qrc:/src/qml/stores"

// Second process on the settings file that tst_persist_write.qml left.
TestCase {
    name: "PersistRead"

    readonly property var prefs: MainStore.appPrefs

    function iniGroups() {
        var request = new XMLHttpRequest()
        request.open("GET", "file://" + testSettingsFile, false)
        request.send()
        var groups = {}
        var group = ""
        request.responseText.split("\n").forEach(function(line) {
            var header = /^\[(.*)\]$/.exec(line.trim())
            if (header) {
                group = header[1]
                groups[group] = {}
                return
            }
            var at = line.indexOf("=")
            if (at > 0)
                groups[group][line.substring(0, at)] = line.substring(at + 1)
        })
        return groups
    }

    function test_valuesSurviveTheRestart() {
        compare(prefs.curPageId, "studio")
        compare(prefs.curCameraId, "usb-1")
        compare(prefs.initialized, true)
        compare(prefs.cameraList.length, 1)
        compare(prefs.cameraList[0].camera.description, "Desk camera")
        compare(prefs.cameraList[0].config.ZoomMultiple, 1)
        compare(prefs.allUsedCameraList[0].id, "usb-1")
        compare(prefs.layoutConfig.sourceList[0].configId, "usb-1")
        compare(prefs.layoutConfig.sourceList[0].width, 640)
        compare(prefs.isFirstStart, false)
        compare(prefs.isAutoLauncherWithSystemStartup, true)
        compare(prefs.isSidebarExpand, false)
        compare(prefs.keystoneType["usb-1"], 2)
        compare(prefs.keystoneType.cameraId, 1)
        // Kept through the edit that was open when the first process ended.
        compare(prefs.cameraKeystoneInfos[0].points[3].height, 8)
        compare(prefs.cacheCharacter, ["a"])
        compare(prefs.bgId, 101)
        compare(prefs.bgData.length, 7)
        compare(prefs.smallPreviewPositionRatio, [0.5, 0.25])
        // The store's own auto-camera list is not bound to the persisted key.
        compare(prefs.autoCameraList, [])
    }

    function test_iniFileHoldsTheGroupsAndKeys() {
        var groups = iniGroups()
        compare(groups.cameraSettings.curPageId, "studio")
        compare(groups.cameraSettings.curCameraId, "usb-1")
        compare(groups.cameraSettings.initialized, "true")
        verify(groups.cameraSettings.hasOwnProperty("cameraList"))
        verify(groups.cameraSettings.hasOwnProperty("allUsedCameraList"))
        verify(groups.cameraSettings.hasOwnProperty("autoCameraList"))
        compare(groups.appSettings.isFirstStart, "false")
        compare(groups.appSettings.isAutoLauncherWithSystemStartup, "true")
        verify(groups.layoutSettings.hasOwnProperty("layoutConfig"))
        compare(groups.layoutSettings.isSidebarExpand, "false")
        verify(groups.pipPage.hasOwnProperty("smallPreviewPositionRatio"))
        verify(groups.cacheCharacter.hasOwnProperty("cacheCharacter"))
        verify(groups.keystoneSettings.hasOwnProperty("keystoneType"))
        verify(groups.keystoneSettings.hasOwnProperty("cameraKeystoneInfos"))
        verify(groups.background.hasOwnProperty("bgData"))
        compare(groups.background.bgId, "101")
    }
}
