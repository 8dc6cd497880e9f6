import QtQuick
import QtMultimedia
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/cameraLogic.js" as L

// A video tile: one camera's picture, its overlay while the camera does not run, and its place
// on the multi-camera canvas.
Item {
    id: tile

    readonly property var prefs: MainStore.appPrefs
    property string configId: C.noneCameraID
    property int layoutSerial: -1
    property int layoutType: 0
    property var positionInfo: []
    property real layoutW: 1
    property real layoutH: 1
    property bool isOutput: false
    property bool isSmall: false
    property bool fillArea: false
    property string mvopName: "VideoOutputWithControl"
    property bool enableControlBar: true
    readonly property bool hovered: hover.hovered
    readonly property bool keystoneVisible: false
    property alias cameraKeystoneParent: tile
    readonly property var cameraView: {
        // Views are created after the tiles at start: look again when their number changes.
        void cameraInstanceList.count
        return configId !== C.noneCameraID ? cameraInstanceList.getCameraInstance(configId) : null
    }
    readonly property bool missingSource: layoutSerial >= 0 && configId === C.noneCameraID
    readonly property bool isCurrentLayout: prefs.curPageId === C.studioID && prefs.layoutConfig
                                            && prefs.layoutConfig.type === layoutType
    readonly property bool attached: prefs.canOpenCamera && configId !== C.noneCameraID
                                     && (layoutSerial < 0 ? prefs.curPageId === C.cameraSettingID : isCurrentLayout)
    property var attachedView: null

    function attach() {
        var want = attached && visible ? cameraView : null
        if (want === attachedView)
            return
        if (attachedView)
            attachedView.removeVideoSink(video.videoSink)
        attachedView = want
        if (want)
            want.addVideoSink(video.videoSink)
    }
    function setMultiCam() { placeTimer.restart() }
    function removeFromMultiCam() {
        placeTimer.stop()
        if (placedCamera)
            multiCamera.removeCamera(placedCamera)
        placedCamera = null
    }
    function resetMultiCam() {
        removeFromMultiCam()
        setMultiCam()
    }
    property var placedCamera: null
    function place() {
        if (isOutput || !cameraView || !isCurrentLayout || !tile.visible)
            return
        var size = cameraView.askedSize()
        var r = L.canvasRect({ settings: layoutSerial < 0, layoutType: layoutType, layoutSerial: layoutSerial,
                               canvas: { width: prefs.layoutConfig.width, height: prefs.layoutConfig.height },
                               tileWidth: width, tileHeight: height, layoutW: layoutW, layoutH: layoutH,
                               positionInfo: positionInfo, asked: { width: size.width, height: size.height } })
        if (!r) {
            console.log(mvopName + " There are some error of width, height, x, y")
            setMultiCam()
            return
        }
        placedCamera = cameraView.cvcamera
        multiCamera.addCamera(placedCamera, Qt.rect(r.x, r.y, r.width, r.height), r.z)
    }

    onAttachedChanged: attach()
    onCameraViewChanged: attach()
    onVisibleChanged: {
        attach()
        if (isOutput || layoutSerial < 0)
            return
        if (visible && isCurrentLayout)
            setMultiCam()
        else if (!visible && isCurrentLayout)
            removeFromMultiCam()
    }
    onConfigIdChanged: if (visible && isCurrentLayout && !isOutput) resetMultiCam()
    Component.onDestruction: if (attachedView) attachedView.removeVideoSink(video.videoSink)

    Timer {
        id: placeTimer
        interval: 400
        onTriggered: tile.place()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        radius: tile.isSmall ? 7 : 0
    }
    VideoOutput {
        id: video
        anchors.fill: parent
        fillMode: tile.fillArea ? VideoOutput.PreserveAspectCrop : VideoOutput.PreserveAspectFit
        visible: !overlay.visible && !noSource.visible
    }
    Rectangle {
        id: noSource
        objectName: "noCameraSource"
        anchors.fill: parent
        visible: tile.missingSource
        color: "#cccccc"
        radius: tile.isSmall ? 7 : 0
        Text {
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: T.connectAnotherCamera
            font.pixelSize: Math.max(12, 24 * Math.min(1, Math.max(0.52, tile.width / 720)))
            color: "#404040"
        }
    }
    NoCameraView {
        id: overlay
        anchors.fill: parent
        visible: !noSource.visible && status !== "opened"
        cameraView: tile.cameraView
        status: tile.cameraView ? tile.cameraView.cameraStatus : "init"
        noCamera: tile.prefs.noCamera
        allStopped: tile.prefs.isStopAllCamera
        small: tile.isSmall
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 3
        border.color: "#0078D4"
        radius: tile.isSmall ? 7 : 0
        visible: !tile.isOutput && tile.layoutSerial >= 0 && tile.prefs.layoutSelectIndex === tile.layoutSerial
                 && tile.hovered
    }
    HoverHandler { id: hover }
    TapHandler {
        enabled: !tile.isOutput && tile.layoutSerial >= 0
        onTapped: AppActions.setLayoutSelectIndex(tile.layoutSerial)
    }
}
