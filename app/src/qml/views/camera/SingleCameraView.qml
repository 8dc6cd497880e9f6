import QtQuick
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/cameraLogic.js" as L

// The camera settings preview: a 16:9 box with the current camera's picture area of its
// requested aspect, holding the one tile of the current camera.
Item {
    id: single

    readonly property var prefs: MainStore.appPrefs
    // The camera view manager and the feature-switch layer.
    property var cameraViews: null
    property var exec: null
    readonly property var cameraView: {
        void [prefs.cameraList, cameraViews ? cameraViews.configs : null, cameraViews ? cameraViews.count : 0] // views follow the list
        return cameraViews ? cameraViews.getCameraInstance(prefs.curCameraId) : null
    }
    property bool isOutPutVideo: false
    property Component timerComponent: Component { Timer {} }

    readonly property var box: L.previewBox(width, height)
    readonly property var asked: L.parseResolution(prefs.layoutConfig && prefs.layoutConfig.resolution
                                                   ? prefs.layoutConfig.resolution.resolution : "")
    readonly property var area: L.cameraArea(box, asked, !prefs.noCamera)
    readonly property real mftW: area.width
    readonly property real mftX: area.x + box.x
    readonly property real mftY: box.height
    readonly property bool pointerOverBox: boxHover.hovered && !isOutPutVideo
    property bool tileMade: false
    property alias tile: tile
    property alias overlay: tile.overlay

    readonly property var switchTimer: timerComponent.createObject(single, { interval: 300, repeat: false })

    // The tile takes the current camera a moment after a switch, so quick switches settle first.
    function takeCurrentCamera() {
        tile.configId = prefs.curCameraId || C.noneCameraID
        tile.positionInfo = [area.x, area.y, 1]
        tile.layoutW = box.width
        tile.layoutH = box.height
        tileMade = true
    }

    Connections {
        target: single.prefs
        function onCurCameraIdChanged() { single.switchTimer.restart() }
        function onCanOpenCameraChanged() { single.switchTimer.restart() }
        function onLayoutConfigChanged() {
            var r = single.prefs.layoutConfig && single.prefs.layoutConfig.resolution
                    ? single.prefs.layoutConfig.resolution.resolution || "" : ""
            if (r === single.placedResolution)
                return
            single.placedResolution = r
            if (single.visible && single.tileMade)
                tile.resetMultiCam()
        }
    }
    // A layout without a chosen resolution (id -1) has none to place at.
    property string placedResolution: prefs.layoutConfig && prefs.layoutConfig.resolution
                                      ? prefs.layoutConfig.resolution.resolution || "" : ""
    Connections {
        target: single.switchTimer
        function onTriggered() { single.takeCurrentCamera() }
    }
    Component.onCompleted: switchTimer.start()

    // Beside a box narrower than the item the preview area is dark.
    Rectangle {
        anchors.fill: parent
        radius: 7
        color: single.box.fillsWidth ? mainWindow.theme.windowBackgroundColor : "#363636"
    }
    Item {
        id: boxItem
        x: single.box.x
        y: single.box.y
        width: single.box.width
        height: single.box.height
        HoverHandler { id: boxHover }

        VideoOutputWithControl {
            id: tile
            objectName: "settingsTile"
            x: single.area.x
            y: single.area.y
            width: single.area.width
            height: single.area.height
            visible: single.tileMade
            cameraViews: single.cameraViews
            exec: single.exec
            layoutSerial: -1
            layoutType: -1
            previewType: C.PREVIEW_TYPE.CameraSetting
            isOutput: single.isOutPutVideo
            moduleName: "SingleCameraView"
            timerComponent: single.timerComponent
        }
    }
}
