import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/framingLogic.js" as F

// Zoom of one camera preview by wheel, pinch and a vertical slider. Fills the preview.
Item {
    id: zoomIn

    readonly property var prefs: MainStore.appPrefs
    property string camId: ""
    // The feature-switch layer.
    property var exec: null
    // Makes the timers; tests give a fake clock's.
    property Component timerComponent: Component { Timer {} }
    property var now: function() { return Date.now() }

    readonly property real zoomMultiple: {
        void prefs.cameraList // the record is looked up in it
        var record = U.getCameraConfig(camId)
        return record && record.config && record.config.ZoomMultiple !== undefined ? record.config.ZoomMultiple : 1
    }
    property bool controlBarHovered: false
    readonly property bool sliderActiveFocus: slider.activeFocus
    property bool disablePan: false
    property real wheelRotation: F.rotationForZoom(zoomMultiple)
    property real pinchUntil: 0
    // Scale seen last, kept across gestures (this Qt has no persistent pinch scale).
    property real pinchScale: 1
    property real gestureBase: 1
    readonly property bool active: wheel.active || pinchActive()
    readonly property bool wheelActive: wheel.active
    property alias slider: slider

    function pinchActive() { return now() < pinchUntil }

    readonly property var analyticsTimer: timerComponent.createObject(zoomIn, { interval: 1000, repeat: false })
    Connections {
        target: zoomIn.analyticsTimer
        function onTriggered() { TQAnalytics.collectEvent(C.ANALYTICS_TYPE.Zoom) }
    }

    function setZoom(value) {
        analyticsTimer.restart()
        if (exec)
            exec.zoom.setValue(camId, value)
        var pop = prefs.flattenPopInfo
        if (pop && pop.configId === camId && typeof pop.onCancel === "function")
            pop.onCancel()
    }

    // notches: wheel steps, positive upwards.
    function wheelBy(notches) {
        var step = F.wheelStep(zoomMultiple, wheelRotation, notches, pinchActive())
        wheelRotation = step.rotation
        if (step.zoom !== null)
            setZoom(step.zoom)
    }
    function pinchTo(newScale) {
        var value = F.pinchZoom(zoomMultiple, pinchScale, newScale)
        pinchScale = newScale
        if (pinchUntil <= now())
            pinchUntil = now() + 1000
        if (value !== zoomMultiple)
            setZoom(value)
    }

    onZoomMultipleChanged: {
        if (!wheel.active)
            wheelRotation = F.rotationForZoom(zoomMultiple)
    }

    WheelHandler {
        id: wheel
        acceptedDevices: PointerDevice.AllDevices & ~PointerDevice.TouchScreen
        enabled: F.wheelEnabled(zoomIn.wheelRotation)
        onWheel: function(event) { zoomIn.wheelBy(event.angleDelta.y / 120) }
        onActiveChanged: {
            if (!active && !zoomIn.pinchActive())
                zoomIn.wheelRotation = F.rotationForZoom(zoomIn.zoomMultiple)
        }
    }
    PinchHandler {
        target: null
        onActiveChanged: {
            if (active)
                zoomIn.gestureBase = zoomIn.pinchScale
        }
        onActiveScaleChanged: {
            if (active)
                zoomIn.pinchTo(zoomIn.gestureBase * activeScale)
        }
        onCanceled: zoomIn.pinchUntil = zoomIn.now() + 500
    }

    Slider {
        id: slider
        objectName: "zoomSlider"
        orientation: Qt.Vertical
        from: 0
        to: 2
        stepSize: 0.1
        snapMode: Slider.SnapAlways
        width: 18
        height: zoomIn.height * 0.46
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 38 - width / 2
        visible: zoomIn.zoomMultiple > 1
        enabled: visible
        value: zoomIn.zoomMultiple - 1
        onMoved: zoomIn.setZoom(F.sliderZoom(value))
        HoverHandler { onHoveredChanged: zoomIn.disablePan = hovered }
        background: Rectangle {
            x: (slider.width - width) / 2
            width: 4
            height: slider.availableHeight
            y: slider.topPadding
            radius: 2
            color: "#e0e0e0"
            Rectangle {
                width: parent.width
                y: slider.visualPosition * parent.height
                height: parent.height - y
                radius: 2
                color: "#0891B2"
            }
        }
    }
    onControlBarHoveredChanged: {
        if (!controlBarHovered && slider.activeFocus)
            slider.focus = false
    }
}
