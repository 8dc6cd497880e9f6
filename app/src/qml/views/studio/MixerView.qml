import QtQuick
import stores 0.1
import "qrc:/src/qml/components/share"
import "qrc:/src/qml/util/cameraLogic.js" as CL

// The studio preview: the layout renderer in the largest 16:9 box, with the be-right-back
// picture, the recording indicator and the share sidebar over it.
Item {
    id: mixer

    readonly property var prefs: MainStore.appPrefs
    property bool isOutPutVideo: false
    // The drawer holding the preview; it stops drag-scrolling while the pointer is over the box.
    property var drawer: null
    property var box: ({ x: 0, y: 0, width: 0, height: 0, fillsWidth: true })
    readonly property real mftW: box.width
    readonly property real mftX: box.x
    readonly property real mftY: box.height
    readonly property var renderer: rendererLoader.item
    readonly property alias boxItem: boxItem
    readonly property alias brbPicture: brbPicture
    readonly property alias recordControl: recordControl
    readonly property alias shareSidebar: shareSidebar
    readonly property string resolutionText: prefs.layoutConfig && prefs.layoutConfig.resolution
                                             ? String(prefs.layoutConfig.resolution.resolution) : ""
    property bool rendererWanted: false

    function updateBox() {
        if (prefs.canOpenCamera)
            box = CL.previewBox(width, height)
    }
    function openCamera() {
        if (!prefs.canOpenCamera)
            return
        updateBox()
        rendererWanted = true
    }
    onWidthChanged: updateBox()
    onHeightChanged: updateBox()
    onResolutionTextChanged: updateBox()
    Connections {
        target: mixer.prefs
        function onCanOpenCameraChanged() { mixer.openCamera() }
    }
    Component.onCompleted: openCamera()

    Rectangle {
        anchors.fill: parent
        color: mixer.box.fillsWidth ? mainWindow.theme.windowBackgroundColor : "#363636"
    }
    Item {
        id: boxItem
        x: mixer.box.x
        y: mixer.box.y
        width: mixer.box.width
        height: mixer.box.height
        enabled: mixer.isOutPutVideo || !(mixer.drawer && mixer.drawer.scrollBarActive)

        Loader {
            id: rendererLoader
            anchors.fill: parent
            active: mixer.rendererWanted
            sourceComponent: CameraWithAnimator { isOutPutVideo: mixer.isOutPutVideo }
        }
        Image {
            id: brbPicture
            objectName: "brbPicture"
            visible: mixer.prefs.isBRB && !mixer.isOutPutVideo
            source: visible ? mixer.prefs.brbImage : ""
            width: boxItem.width / 7
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            x: (boxItem.width - width) / 2
            y: 0.95 * (boxItem.height - height)
            z: 10
        }
        RecordControl {
            id: recordControl
            visible: !mixer.isOutPutVideo
            z: 11
        }
        ShareSidebar {
            id: shareSidebar
            visible: !mixer.isOutPutVideo && mixer.prefs.canOpenCamera && !mixer.prefs.noCamera
            z: 11
        }
        HoverHandler {
            id: hover
            enabled: !mixer.isOutPutVideo
        }
    }
    Binding {
        when: mixer.drawer !== null && !mixer.isOutPutVideo
        target: mixer.drawer
        property: "interactive"
        value: !hover.hovered
        restoreMode: Binding.RestoreValue
    }
}
