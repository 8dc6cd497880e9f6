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
        clip: true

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
