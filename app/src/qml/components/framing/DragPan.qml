import QtQuick
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/framingLogic.js" as F

// Pan of a zoomed preview by dragging the picture. Fills the preview.
Item {
    id: pan

    readonly property var prefs: MainStore.appPrefs
    property string configId: ""
    property var exec: null
    // Shows the hint; the program's toast.
    property var toast: null
    property Component timerComponent: Component { Timer {} }
    property bool enableDrag: true
    readonly property bool dragActive: dragArea.drag.active

    readonly property var config: {
        void prefs.cameraList // the record is looked up in it
        var record = U.getCameraConfig(configId)
        return record && record.config ? record.config : {}
    }
    readonly property int rotate: config.Rotate || 0
    readonly property real zoomMultiple: config.ZoomMultiple || 1
    readonly property real controlHorizontal: config.ControlHorizontal || 0
    readonly property real controlVertical: config.ControlVertical || 0
    readonly property real widthDiffHalf: F.diffHalf(area.width, zoomMultiple)
    readonly property real heightDiffHalf: F.diffHalf(area.height, zoomMultiple)
    property alias content: content

    function place() {
        var p = F.contentPosition(controlHorizontal, controlVertical, widthDiffHalf, heightDiffHalf)
        content.x = p.x
        content.y = p.y
    }
    // A drag to (x, y) of the content.
    function dragTo(x, y) {
        var p = F.dragPosition(x, y, { x: content.x, y: content.y }, area.width, area.height, zoomMultiple)
        content.x = p.x
        content.y = p.y
        if (zoomMultiple > 1 && exec) {
            var v = F.panValues(p.x, p.y, widthDiffHalf, heightDiffHalf)
            exec.pan.setValue(configId, v.ControlHorizontal, v.ControlVertical)
        }
    }
    function dragEnded() {
        if (F.dragEndAction(zoomMultiple) === "hint") {
            if (toast)
                toast.show(T.panTips, pan, true)
            placeTimer.restart()
        } else {
            TQAnalytics.collectEvent(C.ANALYTICS_TYPE.Pan)
        }
    }

    readonly property var placeTimer: timerComponent.createObject(pan, { interval: 30, repeat: false })
    Connections {
        target: pan.placeTimer
        function onTriggered() { pan.place() }
    }
    onConfigIdChanged: if (area.width > 0) place()
    onVisibleChanged: if (visible) place()
    Component.onCompleted: place()

    Item {
        id: area
        anchors.fill: parent
        rotation: F.rotationDegrees(pan.rotate)
        // Scaled by two about its centre: the content moves half as far as the pointer, so a
        // drag across the whole preview pans half the range.
        scale: 2
        Item {
            id: content
            width: area.width * pan.zoomMultiple
            height: area.height * pan.zoomMultiple
            onWidthChanged: pan.placeTimer.restart()
        }
    }
    // Outside the scaled frame, so that it takes presses over the preview only; the drag
    // still moves the content in the frame's own units.
    MouseArea {
        id: dragArea
        anchors.fill: parent
        enabled: pan.enableDrag && pan.configId !== "" && pan.configId !== C.noneCameraID
        drag.target: content
        drag.minimumX: area.width - content.width
        drag.maximumX: 0
        drag.minimumY: area.height - content.height
        drag.maximumY: 0
        drag.threshold: 1
        onPositionChanged: if (drag.active) pan.dragTo(content.x, content.y)
        drag.onActiveChanged: if (!drag.active) pan.dragEnded()
    }
}
