import QtQuick
import stores 0.1
import "qrc:/src/qml/util/cameraLogic.js" as L

// The camera settings preview: a 16:9 box with the current camera's picture area of its
// requested aspect, and the overlay while the camera does not run.
Item {
    id: single

    readonly property var prefs: MainStore.appPrefs
    property var cameraView: null
    property bool isOutPutVideo: false

    readonly property var box: L.previewBox(width, height)
    readonly property var asked: L.parseResolution(prefs.layoutConfig && prefs.layoutConfig.resolution
                                                   ? prefs.layoutConfig.resolution.resolution : "")
    readonly property var area: L.cameraArea(box, asked, !prefs.noCamera)
    readonly property real mftW: area.width
    readonly property real mftX: area.x + box.x
    readonly property real mftY: box.height
    property alias overlay: overlay

    Rectangle {
        id: boxItem
        x: single.box.x
        y: single.box.y
        width: single.box.width
        height: single.box.height
        radius: 7
        clip: true
        color: single.box.fillsWidth ? mainWindow.theme.windowBackgroundColor : "#363636"

        NoCameraView {
            id: overlay
            objectName: "noCameraView"
            x: single.area.x
            y: single.area.y
            width: single.area.width
            height: single.area.height
            cameraView: single.cameraView
            status: single.cameraView ? single.cameraView.cameraStatus : "init"
            noCamera: single.prefs.noCamera
            allStopped: single.prefs.isStopAllCamera
            visible: status !== "opened"
        }
    }
}
