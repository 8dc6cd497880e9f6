import QtQuick
import QtTest
import AICamera 1.0
import TQAnalytics 1.0
import "qrc:/src/qml/actions"
import stores 0.1
import "qrc:/src/qml/exec"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U

// Wheel, pinch, slider and drag on a preview reach the camera's zoom and pan through the
// feature-switch layer.
TestCase {
    id: testCase
    name: "Framing"
    when: windowShown
    width: 1280
    height: 720
    // Shown, so that the slider and pointer events work.
    visible: true

    FakeClock { id: clock }
    AICamera { id: item1; deviceId: "cam1" }
    QtObject {
        id: views
        function getCameraInstance(configId) { return configId === "cam1" ? item1 : null }
    }
    Exec { id: exec; cameraInstanceList: views }
    QtObject {
        id: toast
        property string text: ""
        function show(t) { text = t }
    }

    WheelZoomIn {
        id: zoomIn
        width: 1280; height: 720
        camId: "cam1"
        exec: exec
        timerComponent: clock.timerComponent
        now: clock.now
    }
    DragPan {
        id: pan
        width: 1280; height: 720
        configId: "cam1"
        exec: exec
        toast: toast
        timerComponent: clock.timerComponent
    }

    function config() { return U.getCameraConfig("cam1").config }
    function setZoom(z) {
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.ZoomMultiple = z
        record.config.ControlHorizontal = 0
        record.config.ControlVertical = 0
        AppActions.updateCameraConfig(record)
    }

    function initTestCase() {
        exec.atom.clock = clock.now
        AppActions.setCameraList([])
        AppActions.checkConfiguration([{ id: "cam1", description: "One", isDefault: true }])
    }
    function init() {
        // The wheel handler takes outside zoom changes once it is idle again.
        tryVerify(function() { return !zoomIn.wheelActive })
        clock.advance(2000)
        zoomIn.pinchUntil = 0
        setZoom(1)
        TQAnalytics.reset()
        toast.text = ""
    }
    function wheelNotches(n) {
        for (var i = 0; i < Math.abs(n); ++i) {
            clock.advance(600) // past the layer's repeat guard
            mouseWheel(zoomIn, 600, 300, 0, n > 0 ? 120 : -120)
        }
    }

    function test_wheelZoomsInStepsAndStopsAtThree() {
        wheelNotches(10)
        compare(config().ZoomMultiple, 2.5)
        wheelNotches(8)
        compare(config().ZoomMultiple, 3)
        // One Zoom event a second after the last change of a burst.
        setZoom(1)
        tryVerify(function() { return !zoomIn.wheelActive })
        clock.advance(2000)
        TQAnalytics.reset()
        wheelNotches(3)
        clock.advance(999)
        compare(TQAnalytics.eventNames(), [])
        clock.advance(1)
        compare(TQAnalytics.eventNames(), ["Zoom"])
    }
    function test_wheelDownAtOneDoesNothing() {
        var before = item1.switchesHistory.length
        wheelNotches(-2)
        compare(config().ZoomMultiple, 1)
        compare(item1.switchesHistory.length, before)
    }
    // Zooming a camera ends its own pending keystone edit, never another camera's.
    function test_zoomEndsThisCamerasKeystoneEdit_data() {
        return [
            { tag: "this camera", configId: "cam1", cancels: 1 },
            { tag: "another camera", configId: "cam2", cancels: 0 }
        ]
    }
    function test_zoomEndsThisCamerasKeystoneEdit(data) {
        var cancels = 0
        AppActions.setFlattenPopInfo({ configId: data.configId, onCancel: function() { ++cancels } })
        zoomIn.setZoom(2)
        AppActions.setFlattenPopInfo(null)
        compare(cancels, data.cancels)
    }
    function test_pinchDoublingFromTwoGivesThree() {
        setZoom(2)
        zoomIn.pinchScale = 1
        zoomIn.pinchTo(2)
        compare(config().ZoomMultiple, 3)
        // Right after a pinch the wheel is ignored.
        setZoom(2)
        mouseWheel(zoomIn, 600, 300, 0, 120)
        compare(config().ZoomMultiple, 2)
    }
    function test_sliderBackToOneCentresThePan() {
        setZoom(2)
        clock.advance(600)
        exec.pan.setValue("cam1", 4, -3)
        compare(config().ControlHorizontal, 4)
        verify(zoomIn.slider.visible)
        clock.advance(600)
        zoomIn.slider.value = 0
        zoomIn.slider.moved()
        compare(config().ZoomMultiple, 1)
        compare(config().ControlHorizontal, 0)
        compare(config().ControlVertical, 0)
        verify(!zoomIn.slider.visible)
    }
    function test_dragAtZoomTwoSetsThePan() {
        setZoom(2)
        clock.advance(100)
        compare(pan.widthDiffHalf, -640)
        compare(pan.content.x, -640)
        pan.dragTo(-960, -360)
        compare(config().ControlHorizontal, 5)
        compare(config().ControlVertical, 0)
        pan.dragEnded()
        compare(TQAnalytics.eventNames(), ["Pan"])
        // A real drag of the picture to the right lowers the value; the content moves half
        // as far as the pointer (200 pixels, less the drag threshold: -960 to about -860).
        clock.advance(600)
        mouseDrag(pan, 600, 300, 200, 0)
        verify(pan.content.x > -870 && pan.content.x < -855, "content at " + pan.content.x)
        fuzzyCompare(config().ControlHorizontal, pan.content.x / -1280 * 20 - 10, 1e-9)
    }
    function test_dragAtZoomOneShowsTheHintAndSpringsBack() {
        pan.content.x = -50
        pan.dragEnded()
        compare(toast.text, T.panTips)
        compare(TQAnalytics.eventNames(), [])
        clock.advance(30)
        compare(pan.content.x, 0)
    }
}
