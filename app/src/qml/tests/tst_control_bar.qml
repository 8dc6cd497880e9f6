import QtQuick
import QtTest
import AICamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/exec"
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/views/camera"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/controlBarLogic.js" as B

// The control bar of a tile: its buttons reach the camera through the feature-switch layer,
// its keystone buttons start and end the correction, and it sits on the side the inset leaves
// free. Time moves only through the fake clock.
TestCase {
    id: testCase
    name: "ControlBar"
    when: windowShown
    width: 800
    height: 600
    visible: true

    readonly property var prefs: MainStore.appPrefs

    ThemeSkin { id: skin; isLight: true }
    SystemPalette { id: sysPalette }
    QtObject {
        id: mainWindow
        property real syFontScale: 1
        readonly property QtObject theme: skin.current
    }
    FakeClock { id: clock }
    AICamera { id: item1; deviceId: "cam1" }
    QtObject {
        id: views
        function getCameraInstance(configId) { return configId === "cam1" ? item1 : null }
        function getConfigByConfigID(configId) { return U.getCameraConfig(configId) }
    }
    Exec { id: execLayer; cameraInstanceList: views }

    Component {
        id: barComponent
        ControlBar {
            width: 640
            height: 360
            configId: "cam1"
            cameraViews: views
            exec: execLayer
            timerComponent: clock.timerComponent
            now: clock.now
        }
    }

    function config() { return U.getCameraConfig("cam1").config }
    function button(bar, name) {
        for (var i = 0; i < bar.buttonRepeater.count; ++i) {
            var b = bar.buttonRepeater.itemAt(i)
            if (b.objectName === name)
                return b
        }
        return null
    }
    function click(bar, name) {
        clock.advance(600) // past the layer's repeat guard
        mouseClick(button(bar, name))
    }

    function initTestCase() {
        execLayer.atom.clock = clock.now
        AppActions.setCameraList([])
        AppActions.checkConfiguration([{ id: "cam1", description: "One", isDefault: true }])
    }
    function init() {
        clock.advance(2000)
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.Rotate = 0
        record.config.ZoomMultiple = 1
        record.config.KeystoneSwitch = 0
        record.config.KeystoneTransformSwitch = 0
        AppActions.updateCameraConfig(record)
        AppActions.removeCameraKeystoneInfo("cam1")
        AppActions.setIsBRB(false)
        AppActions.setCurCameraId("cam1")
        TQAnalytics.reset()
    }

    function test_rotateCycle_data() {
        return [
            { tag: "none to 90", current: 0, next: 2 },
            { tag: "90 to 180", current: 2, next: 1 },
            { tag: "180 to 270", current: 1, next: 3 },
            { tag: "270 to none", current: 3, next: 0 },
            // Mirror values are not part of the turn; the next click starts it over.
            { tag: "mirror", current: 4, next: 2 }
        ]
    }
    function test_rotateCycle(data) {
        compare(B.nextRotate(data.current), data.next)
    }

    function test_fourRotateClicksReturnThePicture() {
        var bar = createTemporaryObject(barComponent, testCase)
        var seen = []
        for (var i = 0; i < 4; ++i) {
            click(bar, "Rotate")
            seen.push(config().Rotate)
            compare(item1.switches.Rotate, config().Rotate, "the camera gets each turn")
        }
        compare(seen, [2, 1, 3, 0])
        compare(TQAnalytics.eventNames(), ["Rotate", "Rotate", "Rotate", "Rotate"])
    }

    function test_buttonsAndTheirTips() {
        var bar = createTemporaryObject(barComponent, testCase)
        compare(bar.buttons.map(function(b) { return b.name }), ["Rotate", "AutoKeystone", "ManualKeystone"])
        compare(bar.bar.height, 32 * 3 + 5)
        compare(button(bar, "AutoKeystone").tip, T.autoKs)
        compare(button(bar, "Rotate").Accessible.name, T.rotate + "_One")
        var inset = createTemporaryObject(barComponent, testCase, { previewModel: "small", width: 192, height: 108 })
        compare(inset.buttons.map(function(b) { return b.name }), ["Drag"])
        compare(button(inset, "Drag").tip, T.pipDragTips)

        // Be-right-back: every button says why it does nothing, and does nothing.
        AppActions.setIsBRB(true)
        compare(button(bar, "Rotate").tip, T.disabledForBrb)
        compare(button(inset, "Drag").tip, T.disabledForBrb)
        click(bar, "Rotate")
        compare(config().Rotate, 0)
    }

    function test_automaticKeystoneStartsAndTheActiveButtonEndsIt() {
        var bar = createTemporaryObject(barComponent, testCase)
        click(bar, "AutoKeystone")
        compare(prefs.keystoneType["cam1"], 1)
        compare(config().KeystoneTransformSwitch, 1)
        verify(button(bar, "AutoKeystone").entry.active)
        compare(button(bar, "AutoKeystone").tip, T.endAutoKs)
        verify(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1") !== null)
        // The notice shows for two seconds.
        verify(bar.notice.shown)
        clock.advance(1999)
        verify(bar.notice.shown)
        clock.advance(1)
        verify(!bar.notice.shown)

        click(bar, "AutoKeystone")
        compare(config().KeystoneTransformSwitch, 0)
        compare(button(bar, "AutoKeystone").tip, T.autoKs)
        compare(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1"), null, "ending forgets the correction")
        compare(TQAnalytics.eventNames(), ["AutoKeystone", "AutoKeystone"])
    }

    function test_manualKeystoneTakesTheOtherKind() {
        var bar = createTemporaryObject(barComponent, testCase)
        click(bar, "AutoKeystone")
        click(bar, "ManualKeystone")
        compare(prefs.keystoneType["cam1"], 2)
        verify(bar.keystoneVisible, "manual keystone opens the overlay")
        verify(!button(bar, "AutoKeystone").entry.active)
        compare(TQAnalytics.eventNames(), ["AutoKeystone", "ManualKeystone"])
    }

    function test_zoomingInEndsAStoredCorrectionHalfASecondLater() {
        var bar = createTemporaryObject(barComponent, testCase)
        click(bar, "AutoKeystone")
        clock.advance(600)
        // A zoom that reaches the camera's config without the layer's exclusion.
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.ZoomMultiple = 2
        AppActions.updateCameraConfig(record)
        clock.advance(499)
        compare(config().KeystoneTransformSwitch, 1)
        verify(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1") !== null)
        clock.advance(1)
        compare(config().KeystoneTransformSwitch, 0)
        compare(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1"), null)
    }

    function test_storedCorrectionIsPutBackWhenTheBarShowsAgain() {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 1, rightResolution: "1280x720" })
        var bar = createTemporaryObject(barComponent, testCase)
        clock.advance(199)
        compare(config().KeystoneTransformSwitch, 0)
        clock.advance(1)
        compare(config().KeystoneTransformSwitch, 1)
        // Hidden while active: the correction ends, the record stays for the next showing.
        bar.visible = false
        compare(config().KeystoneTransformSwitch, 0)
        verify(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1") !== null)
        clock.advance(600)
        bar.visible = true
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 1)
    }

    // Another page hides the bar: an edit open there ends, and the automatic correction it had
    // replaced comes back, of its own kind, when the bar shows again.
    function test_anEditEndedByHidingTheBarKeepsTheCorrectionForTheNextShowing() {
        var bar = createTemporaryObject(barComponent, testCase)
        click(bar, "AutoKeystone")
        click(bar, "ManualKeystone")
        verify(bar.keystoneVisible)
        bar.visible = false
        verify(!bar.keystoneVisible)
        compare(prefs.flattenPopInfo, null)
        compare(B.keystoneEntry(prefs.cameraKeystoneInfos, "cam1").type, B.KEYSTONE_AUTO)
        compare(config().KeystoneSwitch, 0, "no corner detection behind another page")
        clock.advance(600)
        bar.visible = true
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 1)
        compare(config().KeystoneSwitch, 1)
        compare(prefs.keystoneType["cam1"], B.KEYSTONE_AUTO)
        verify(button(bar, "AutoKeystone").entry.active)
        verify(!button(bar, "ManualKeystone").entry.active)
    }

    // Quitting during an edit left the kind manual beside an automatic correction: the next
    // start applies the correction with its own kind.
    function test_aStartAfterQuittingDuringAnEditShowsTheStoredKind() {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 1, rightResolution: "1280x720" })
        AppActions.setKeystoneType({ cameraId: "cam1", type: B.KEYSTONE_MANUAL })
        var bar = createTemporaryObject(barComponent, testCase)
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 1)
        compare(prefs.keystoneType["cam1"], B.KEYSTONE_AUTO)
        verify(button(bar, "AutoKeystone").entry.active)
        verify(!button(bar, "ManualKeystone").entry.active)
    }

    // At start-up the camera list can arrive after the bar is made: the correction comes back
    // once the bar's camera is the current one, or once a tile is given its camera.
    function test_aBarMadeBeforeItsCameraPutsTheCorrectionBackOnceItIsThere() {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 1, rightResolution: "1280x720" })
        AppActions.setCurCameraId(C.noneCameraID)
        var bar = createTemporaryObject(barComponent, testCase)
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 0)
        AppActions.setCurCameraId("cam1")
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 1)
        bar.destroy()

        clock.advance(600)
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.KeystoneTransformSwitch = 0
        AppActions.updateCameraConfig(record)
        var tile = createTemporaryObject(barComponent, testCase, { configId: C.noneCameraID })
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 0)
        tile.configId = "cam1"
        clock.advance(200)
        compare(config().KeystoneTransformSwitch, 1)
    }

    // A stored correction due to be put back does not switch on in the middle of an edit.
    function test_aPendingRestoreWaitsForAnEditOpenedMeanwhile() {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 1, rightResolution: "1280x720" })
        var bar = createTemporaryObject(barComponent, testCase)
        bar.clicked({ id: B.BUTTON.MANUAL_KEYSTONE })
        verify(bar.keystoneVisible)
        clock.advance(200)
        compare(config().KeystoneSwitch, 1)
        compare(config().KeystoneTransformSwitch, 0, "the corners are being edited")
    }

    function test_barSide_data() {
        // A 640x360 picture-in-picture preview; the inset is 0.3 of it (192 wide).
        return [
            { tag: "inset at the left edge", insetX: 0, right: true },
            { tag: "inset just inside the left half", insetX: 320 - 96, right: true },
            { tag: "inset just past the middle", insetX: 320 - 95, right: false },
            { tag: "inset at the right edge", insetX: 448, right: false }
        ]
    }
    function test_barSide(data) {
        var bar = createTemporaryObject(barComponent, testCase, {
            layoutSerial: 0, layoutType: C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, layoutW: 640, layoutH: 360,
            smallPreviewPosition: [data.insetX, 0] })
        compare(bar.rightSide, data.right)
        compare(bar.bar.x, data.right ? 640 - 32 : -5, "5 pixels out of the tile's edge")
        compare(bar.bar.y, (360 - 101) / 2)
    }
    function test_barSideOutsidePictureInPicture() {
        var split = createTemporaryObject(barComponent, testCase, {
            layoutSerial: 0, layoutType: C.LAYOUT_TYPE.SPLIT_SCREEN, layoutW: 640, layoutH: 360,
            smallPreviewPosition: [0, 0] })
        verify(!split.rightSide)
        var inset = createTemporaryObject(barComponent, testCase, { previewModel: "small", width: 192, height: 108 })
        compare([inset.bar.x, inset.bar.y + inset.bar.height], [-5, 108 + 5], "bottom-left, 5 pixels out")
    }

    function test_dragKeepsTheInsetInsideThePreview_data() {
        return [
            { tag: "inside", x: 100, y: 50, want: [100, 50], ratio: [100 / 448, 50 / 252] },
            { tag: "past the bottom-right", x: 900, y: 400, want: [448, 252], ratio: [1, 1] },
            { tag: "past the top-left", x: -20, y: -5, want: [0, 0], ratio: [0, 0] }
        ]
    }
    function test_dragKeepsTheInsetInsideThePreview(data) {
        var d = B.dragRatio(data.x, data.y, 640, 360, 192, 108)
        compare([d.x, d.y], data.want)
        fuzzyCompare(d.ratio[0], data.ratio[0], 1e-9)
        fuzzyCompare(d.ratio[1], data.ratio[1], 1e-9)
    }
}
