import QtQuick
import stores 0.1
import "qrc:/src/qml/components/share"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/cameraLogic.js" as L

// The camera settings preview: a 16:9 box with the current camera's picture area of its
// requested aspect, holding the one tile of the current camera, with the recording indicator
// and the share sidebar over it.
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
    property alias brbPicture: brbPicture
    readonly property alias recordControl: recordControl
    readonly property alias shareSidebar: shareSidebar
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
            var r = single.resolutionOf(single.prefs.layoutConfig)
            if (r === single.placedResolution)
                return
            single.placedResolution = r
            if (single.visible && single.tileMade)
                tile.resetMultiCam()
        }
    }
    // A fresh settings file holds a resolution record without its text yet.
    function resolutionOf(layout) {
        return (layout && layout.resolution && layout.resolution.resolution) || ""
    }
    property string placedResolution: resolutionOf(prefs.layoutConfig)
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
        // Near the bottom of the camera's picture, as the viewers see it on the canvas.
        Image {
            id: brbPicture
            objectName: "brbPicture"
            visible: single.prefs.isBRB
            source: single.prefs.brbImage || "qrc:/src/resources/brb.png"
            width: single.box.width / 7
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            x: (single.box.width - width) / 2
            y: single.area.y + 0.95 * (single.area.height - height)
            fillMode: Image.PreserveAspectFit
        }
        RecordControl {
            id: recordControl
            visible: !single.isOutPutVideo
            z: 11
        }
        ShareSidebar {
            id: shareSidebar
            visible: !single.isOutPutVideo && single.prefs.canOpenCamera && !single.prefs.noCamera
            z: 11
        }
    }
}
