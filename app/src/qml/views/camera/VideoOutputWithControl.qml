import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/cameraLogic.js" as L

// One video tile: the camera's picture, the overlays while it does not run, the pan handler
// and the control bar, and the camera's rectangle on the multi-camera canvas.
Item {
    id: tile

    readonly property var prefs: MainStore.appPrefs
    // The camera view manager and the feature-switch layer.
    property var cameraViews: null
    property var exec: null
    property string configId: C.noneCameraID
    property int layoutSerial: -1
    property int layoutType: -1
    property var positionInfo: []
    property real layoutW: 1
    property real layoutH: 1
    property string previewModel: "large"
    property bool isOutput: false
    property var smallPreviewPosition: [0, 0]
    property bool enableControlBar: true
    property var dragComp: tile
    property int previewType: C.PREVIEW_TYPE.Camera
    property bool isFocus: false
    property string moduleName: "VideoOutputWithControl"
    // Makes the timers; tests give a fake clock's.
    property Component timerComponent: Component { Timer {} }
    property var now: function() { return Date.now() }

    readonly property bool settingsTile: layoutSerial === -1
    readonly property bool small: previewModel === "small"
    readonly property var cameraView: {
        void [prefs.cameraList, cameraViews ? cameraViews.configs : null, cameraViews ? cameraViews.count : 0] // views follow the list
        return cameraViews ? cameraViews.getCameraInstance(configId) : null
    }
    readonly property string status: cameraView ? cameraView.cameraStatus : "init"
    readonly property int curLayoutType: prefs.layoutConfig ? prefs.layoutConfig.type : -1
    readonly property bool isCurrent: L.tileIsCurrent({ settings: settingsTile, configId: configId,
                                                        curCameraId: prefs.curCameraId, layoutType: layoutType,
                                                        curLayoutType: curLayoutType })
    readonly property bool hovered: hover.hovered
    readonly property bool sourceMissing: {
        if (settingsTile)
            return false
        var sources = prefs.layoutConfig && prefs.layoutConfig.sourceList ? prefs.layoutConfig.sourceList : []
        var s = sources[layoutSerial]
        return !s || !s.configId || s.configId === C.noneCameraID
    }
    readonly property bool overlayShown: noSource.visible || noCamera.visible
    property alias videoOutput: videoOutput
    property alias overlay: noCamera
    property alias noSource: noSource
    property alias pan: pan
    property alias controlBar: controlBar
    readonly property bool keystoneVisible: controlBar.keystoneVisible
    property alias cameraKeystoneParent: controlBar.cameraKeystoneParent

    // Placement on the canvas: nothing before the start delay, then 400 ms after the last ask.
    readonly property int maxPlacementRetries: 10
    property bool started: false
    property bool placementWanted: false
    property int placementRetries: 0
    property bool placementWarned: false
    property string placedConfigId: ""
    readonly property var startTimer: timerComponent.createObject(tile, { interval: 500, repeat: false })
    readonly property var placeTimer: timerComponent.createObject(tile, { interval: 400, repeat: false })
    readonly property var focusTimer: timerComponent.createObject(tile, { interval: 4000, repeat: false })

    // The one place that reaches the canvas object of the root window.
    function canvas() { return typeof multiCamera !== "undefined" ? multiCamera : null }

    function setMultiCam() {
        if (isOutput)
            return
        placementWanted = true
        if (started)
            placeTimer.restart()
    }
    function removeFromMultiCam() {
        if (isOutput)
            return
        placementWanted = false
        placeTimer.stop()
        var view = cameraViews ? cameraViews.getCameraInstance(placedConfigId) : null
        var c = canvas()
        if (view && c)
            c.removeCamera(view.cvcamera)
        placedConfigId = ""
    }
    function resetMultiCam() {
        removeFromMultiCam()
        setMultiCam()
    }
    function placementInput() {
        var layout = prefs.layoutConfig || {}
        return {
            settings: settingsTile, configId: configId, curPageId: prefs.curPageId, curLayoutType: curLayoutType,
            layoutType: layoutType, layoutSerial: layoutSerial,
            canvas: { width: layout.width || 0, height: layout.height || 0 },
            tileWidth: width, tileHeight: height, layoutW: layoutW, layoutH: layoutH,
            positionInfo: positionInfo && positionInfo.length >= 3 ? positionInfo : [0, 0, 1],
            asked: cameraView ? cameraView.askedSize() : { width: 0, height: 0 }
        }
    }
    function place() {
        placementWanted = false
        var t = placementInput()
        if (!L.mayPlace(t) || !cameraView)
            return
        var r = L.canvasRect(t)
        if (!r) {
            // Sizes settle over a few layout passes; a rectangle that never fits is reported once.
            if (placementRetries < maxPlacementRetries) {
                placementRetries += 1
                console.log(moduleName + " There are some error of width, height, x, y")
                setMultiCam()
            } else if (!placementWarned) {
                placementWarned = true
                console.warn(moduleName + " gave up placing the camera: tile " + t.tileWidth + "x" + t.tileHeight
                             + " on canvas " + t.canvas.width + "x" + t.canvas.height)
            }
            return
        }
        placementRetries = 0
        placementWarned = false
        if (!settingsTile)
            writeLayoutSource(r)
        var c = canvas()
        if (c)
            c.addCamera(cameraView.cvcamera, Qt.rect(r.x, r.y, r.width, r.height), r.z)
        placedConfigId = configId
    }
    function writeLayoutSource(r) {
        var layout = U.clone(prefs.layoutConfig)
        if (!layout || !layout.sourceList || !layout.sourceList[layoutSerial])
            return
        var s = layout.sourceList[layoutSerial]
        s.configId = configId
        s.x = r.x
        s.y = r.y
        s.z = r.z
        s.width = r.width
        s.height = r.height
        AppActions.setLayoutConfig(layout)
    }
    function visibilityChanged() {
        if (isOutput)
            return
        if (visible && isCurrent)
            setMultiCam()
        else if (!visible && (settingsTile || layoutType === curLayoutType))
            removeFromMultiCam()
    }

    onVisibleChanged: visibilityChanged()
    onConfigIdChanged: {
        if (!isOutput && visible && (settingsTile || layoutType === curLayoutType))
            resetMultiCam()
    }
    Connections {
        target: tile.startTimer
        function onTriggered() {
            tile.started = true
            if (tile.placementWanted)
                tile.placeTimer.restart()
        }
    }
    Connections {
        target: tile.placeTimer
        function onTriggered() { tile.place() }
    }
    Connections {
        target: tile.focusTimer
        function onTriggered() { tile.isFocus = false }
    }
    Component.onCompleted: {
        startTimer.start()
        visibilityChanged()
    }
    Component.onDestruction: {
        if (settingsTile)
            removeFromMultiCam()
    }

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }
    MyVideoOutput {
        id: videoOutput
        anchors.fill: parent
        visible: !tile.overlayShown
        cameraViews: tile.cameraViews
        configId: tile.configId
        layoutSerial: tile.layoutSerial
        layoutType: tile.layoutType
        mvopName: tile.moduleName
    }
    NoCameraSource {
        id: noSource
        objectName: "noCameraSource"
        anchors.fill: parent
        small: tile.small
        visible: !tile.settingsTile && tile.sourceMissing
    }
    DragPan {
        id: pan
        anchors.fill: parent
        configId: tile.configId
        exec: tile.exec
        toast: typeof mainWindow !== "undefined" ? mainWindow.toast : null
        timerComponent: tile.timerComponent
        enableDrag: !tile.isOutput && tile.enableControlBar && !tile.prefs.isBRB && !controlBar.keystoneVisible
                    && !controlBar.wheelZoomIn.active && !controlBar.wheelZoomIn.disablePan
                    && !controlBar.isControlBarHovered
    }
    NoCameraView {
        id: noCamera
        objectName: "noCameraView"
        anchors.fill: parent
        small: tile.small
        cameraView: tile.cameraView
        status: tile.status
        noCamera: tile.prefs.noCamera
        allStopped: tile.prefs.isStopAllCamera
        visible: !noSource.visible && tile.status !== "opened"
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 3
        border.color: tile.prefs.layoutSelectIndex === tile.layoutSerial ? "#0078D4" : "transparent"
        radius: tile.small ? 7 : 0
        visible: !tile.isOutput && !tile.settingsTile && (tile.hovered || tile.isFocus)
    }
    ControlBar {
        id: controlBar
        anchors.fill: parent
        z: 2
        visible: tile.status === "opened" && tile.videoOutput.videoOutputInstance !== null && !tile.isOutput
        enabled: tile.enableControlBar && !pan.dragActive
        cameraViews: tile.cameraViews
        exec: tile.exec
        tile: tile
        configId: tile.configId
        previewModel: tile.previewModel
        smallPreviewPosition: tile.smallPreviewPosition
        layoutSerial: tile.layoutSerial
        layoutType: tile.layoutType
        moduleName: tile.moduleName
        dragComp: tile.dragComp
        layoutW: tile.layoutW
        layoutH: tile.layoutH
        isOutput: tile.isOutput
        previewType: tile.previewType
        hovered: tile.hovered
        timerComponent: tile.timerComponent
        now: tile.now
    }
    HoverHandler { id: hover }
    TapHandler {
        acceptedDevices: PointerDevice.Mouse
        enabled: !tile.isOutput && !tile.settingsTile
        onTapped: AppActions.setLayoutSelectIndex(tile.layoutSerial)
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen | PointerDevice.Stylus | PointerDevice.TouchPad
        onTapped: {
            tile.isFocus = true
            tile.focusTimer.restart()
        }
    }
}
