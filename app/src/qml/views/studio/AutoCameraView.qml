import QtQuick
import QtMultimedia
import stores 0.1
import "../camera"
import "qrc:/src/qml/util/cameraLogic.js" as CL
import "qrc:/src/qml/util/studioLogic.js" as S

// The Auto layout: the automatic camera's picture over the whole 16:9 box.
Item {
    id: view

    readonly property var prefs: MainStore.appPrefs
    property bool isOutPutVideo: false
    readonly property var box: CL.previewBox(width, height)
    readonly property real mftW: box.width
    readonly property real mftX: box.x
    readonly property real mftY: box.height
    readonly property bool noSource: prefs.canOpenCamera && !S.sourceHasCamera(prefs.layoutConfig, 0)
                                     && !S.sourceHasCamera(prefs.layoutConfig, 1)
    readonly property string resolutionText: prefs.layoutConfig && prefs.layoutConfig.resolution
                                             ? String(prefs.layoutConfig.resolution.resolution) : ""
    property alias video: video

    onResolutionTextChanged: {
        if (visible && !isOutPutVideo)
            autoCameraComp.resetCamera4MultiCam()
    }
    Component.onCompleted: autoCameraComp.addVideoSink(video.videoSink)
    Component.onDestruction: autoCameraComp.removeVideoSink(video.videoSink)

    Rectangle {
        anchors.fill: parent
        color: view.box.fillsWidth ? mainWindow.theme.windowBackgroundColor : "#363636"
    }
    Item {
        x: view.box.x
        y: view.box.y
        width: view.box.width
        height: view.box.height
        Rectangle { anchors.fill: parent; color: "black" }
        VideoOutput {
            id: video
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        NoCameraSource {
            objectName: "noCameraSource"
            anchors.fill: parent
            visible: view.noSource
        }
    }
}
