import QtQuick
import stores 0.1
import "../actions"
import "camera"
import "studio"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/uiLogic.js" as L

// The main page: the navigation bar over the camera settings page or the studio page.
Item {
    id: page

    readonly property var prefs: MainStore.appPrefs
    property alias navbar: navbar
    property alias cameraSettingPage: cameraSettingPage
    property alias studioPage: studioPage
    property alias popupWindowLoader: popupWindowLoader
    // The canvas and the camera views this page sizes and refreshes; tests give stand-ins.
    property var canvas: multiCamera
    property var cameraViews: cameraInstanceList
    // The layout resolution record last applied to the canvas; null until the first application.
    property var lastLayoutResolution: null
    readonly property string layoutResolutionKey: prefs.layoutConfig && prefs.layoutConfig.resolution
                                                  ? JSON.stringify(prefs.layoutConfig.resolution) : ""

    function closeKeystonePop() {
        try {
            if (prefs.flattenPopInfo && typeof prefs.flattenPopInfo.onCancel === "function")
                prefs.flattenPopInfo.onCancel()
        } catch (e) {
            console.log("closeKeystonePop:", e)
        }
    }
    function closePopupWindow() { AppActions.setBorderlessSwitch(false) }

    function setMultiCamSize() {
        var layout = prefs.layoutConfig
        var plan = L.canvasSizePlan(prefs.canOpenCamera, layout, lastLayoutResolution)
        if (!plan.run)
            return
        if (plan.setSize)
            canvas.setLayoutSize(Number(layout.width), Number(layout.height))
        if (plan.updateCameras)
            cameraViews.updateAllCameraResolution()
        lastLayoutResolution = JSON.parse(JSON.stringify(layout.resolution))
    }
    onLayoutResolutionKeyChanged: setMultiCamSize()

    TopNavbar {
        id: navbar
        anchors.left: parent.left
        anchors.right: parent.right
        onNavbarCurrentIndexChanged: {
            if (navbarCurrentIndex === 0) {
                cameraSettingPage.visible = true
                studioPage.visible = false
            } else if (navbarCurrentIndex === 1) {
                studioPage.visible = true
                cameraSettingPage.visible = false
            } else if (navbarCurrentIndex >= 0) {
                console.log("error navbarCurrentIndex")
            }
        }
    }
    Connections {
        target: page.prefs
        function onNoCameraChanged() {
            if (!page.prefs.noCamera)
                return
            cameraSettingPage.visible = true
            studioPage.visible = false
            navbar.navbarCurrentIndex = -1
            AppActions.setBatteryUsage(C.BATTERY_USAGE.Low)
        }
        function onCanOpenCameraChanged() {
            page.setMultiCamSize()
            page.cameraViews.updateCameraStatus()
        }
        function onNeedUpdateCameraResolutionChanged() {
            if (!page.prefs.needUpdateCameraResolution)
                return
            page.cameraViews.updateAllCameraResolution()
            AppActions.setNeedUpdateCameraResolution(false)
        }
        function onIsNeedUpdateCameraChanged() {
            if (!page.prefs.isNeedUpdateCamera)
                return
            AppActions.setIsNeedUpdateCamera(false)
            page.cameraViews.updateCameraStatus()
        }
    }

    // The floating window lives while the store says it is open; emptying the loader closes it.
    Loader {
        id: popupWindowLoader
        active: page.prefs.borderlessSwitch
        source: "qrc:/src/qml/components/PopupWindow.qml"
    }
    Binding {
        when: popupWindowLoader.item !== null
        target: popupWindowLoader.item
        property: "studioShown"
        value: studioPage.visible
    }

    Item {
        id: content
        anchors.top: navbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        CameraSettingPage {
            id: cameraSettingPage
            objectName: "cameraSettingPage"
            anchors.fill: parent
            visible: true
            cameraViews: cameraInstanceList
            exec: mainWindow.execLayer
            closeKeystonePop: page.closeKeystonePop
            modelCache: aiModelCacheManager
            dialogs: dialogManager
        }
        StudioPage {
            id: studioPage
            objectName: "studioPage"
            anchors.fill: parent
            visible: false
            closeKeystonePop: page.closeKeystonePop
        }
        Rectangle {
            anchors.fill: parent
            visible: page.prefs.isShowMask
            color: mainWindow.theme.windowBackgroundColor
        }
    }
}
