import QtQuick
import QtTest
import AICamera 1.0
import stores 0.1
import "qrc:/src/qml/components/common"
import "qrc:/src/qml/views/camera"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// Video tiles on their own: when the picture's sink is attached, and what the tile reports to
// the multi-camera canvas and when. Time moves only through the fake clock.
TestCase {
    id: testCase
    name: "CameraTiles"
    when: windowShown
    width: 800
    height: 600
    visible: true

    readonly property var prefs: MainStore.appPrefs

    // What the tiles reach in the program's window.
    ThemeSkin { id: skin; isLight: true }
    SystemPalette { id: sysPalette }
    QtObject {
        id: mainWindow
        property real syFontScale: 1
        readonly property QtObject theme: skin.current
        property var toast: null
    }
    QtObject {
        id: multiCamera
        property var calls: []
        function addCamera(camera, rect, z) { calls = calls.concat([{ name: "add", camera: camera, rect: rect, z: z }]) }
        function removeCamera(camera) { calls = calls.concat([{ name: "remove", camera: camera }]) }
        function named(n) { return calls.filter(function(c) { return c.name === n }) }
    }
    FakeClock { id: clock }

    component FakeView: Item {
        property string configId
        property string cameraStatus: "opened"
        property var asked: ({ width: 1280, height: 720 })
        property alias cvcamera: item
        function askedSize() { return asked }
        function addVideoSink(sink) { item.addVideoSink(sink) }
        function removeVideoSink(sink) { item.removeVideoSink(sink) }
        AICamera { id: item }
    }
    FakeView { id: viewA; configId: "camA" }
    FakeView { id: viewB; configId: "camB" }
    QtObject {
        id: views
        function getCameraInstance(id) { return id === "camA" ? viewA : id === "camB" ? viewB : null }
        function getConfigByConfigID(id) { return null }
    }

    Component {
        id: tileComponent
        VideoOutputWithControl {
            width: 640
            height: 360
            layoutW: 640
            layoutH: 360
            positionInfo: [0, 0, 1]
            cameraViews: views
            timerComponent: clock.timerComponent
        }
    }

    function init() {
        multiCamera.calls = []
        prefs.canOpenCamera = true
        prefs.curPageId = C.cameraSettingID
        prefs.curCameraId = "camA"
        prefs.layoutConfig = { type: C.LAYOUT_TYPE.PICTURE_IN_PICTRUE, width: 1920, height: 1080,
                               resolution: { id: 4, resolution: "1920x1080" },
                               sourceList: [{ configId: "camA" }, { configId: C.noneCameraID }] }
    }

    function test_settingsTilePlacesAfterTheStartDelayAndFollowsItsCamera() {
        var tile = createTemporaryObject(tileComponent, testCase, { configId: "camA" })
        clock.advance(499)
        compare(multiCamera.calls.length, 0, "nothing reaches the canvas before the start delay")
        clock.advance(1)
        clock.advance(399)
        compare(multiCamera.calls.length, 0)
        clock.advance(1)
        compare(multiCamera.named("add").length, 1)
        var add = multiCamera.named("add")[0]
        compare(add.camera, viewA.cvcamera)
        compare([add.rect.x, add.rect.y, add.rect.width, add.rect.height, add.z], [0, 0, 1920, 1080, 1])

        // A 4:3 camera is fitted into the canvas, centred.
        viewB.asked = { width: 640, height: 480 }
        multiCamera.calls = []
        tile.configId = "camB"
        compare(multiCamera.named("remove")[0].camera, viewA.cvcamera, "the old camera leaves the canvas")
        clock.advance(400)
        add = multiCamera.named("add")[0]
        compare(add.camera, viewB.cvcamera)
        compare([add.rect.x, add.rect.y, add.rect.width, add.rect.height], [240, 0, 1440, 1080])

        multiCamera.calls = []
        tile.visible = false
        compare(multiCamera.named("remove").length, 1)
        compare(multiCamera.named("remove")[0].camera, viewB.cvcamera)
        // Off the camera settings page the tile places nothing.
        prefs.curPageId = C.studioID
        tile.visible = true
        clock.advance(400)
        compare(multiCamera.named("add").length, 0)
        viewB.asked = { width: 1280, height: 720 }
    }

    function test_aRectangleThatNeverFitsIsRetriedABoundedNumberOfTimesAndWarnedOnce() {
        viewA.asked = { width: 0, height: 0 }
        var tile = createTemporaryObject(tileComponent, testCase, { configId: "camA", moduleName: "SettingsTile" })
        ignoreWarning(/SettingsTile gave up placing the camera: tile 640x360 on canvas 1920x1080/)
        clock.advance(500 + 400 * (tile.maxPlacementRetries + 5))
        compare(tile.placementRetries, tile.maxPlacementRetries)
        verify(tile.placementWarned)
        verify(!clock.timers.some(function(t) { return t.running && t === tile.placeTimer }), "no endless retry")
        compare(multiCamera.named("add").length, 0)
        // A camera whose size is known again is placed and the count starts over.
        viewA.asked = { width: 1280, height: 720 }
        tile.setMultiCam()
        clock.advance(400)
        compare(multiCamera.named("add").length, 1)
        compare(tile.placementRetries, 0)
    }

    function test_studioInsetIsKeptInsideTheCanvasAndWrittenIntoItsLayoutSource() {
        prefs.curPageId = C.studioID
        prefs.layoutConfig.sourceList[1].configId = "camB"
        prefs.layoutConfig = JSON.parse(JSON.stringify(prefs.layoutConfig))
        // The inset dragged past the right edge of a 640x360 preview.
        var tile = createTemporaryObject(tileComponent, testCase, {
            configId: "camB", layoutSerial: 1, layoutType: C.LAYOUT_TYPE.PICTURE_IN_PICTRUE,
            previewModel: "small", width: 192, height: 108, positionInfo: [600, 300, 2] })
        clock.advance(900)
        var add = multiCamera.named("add")[0]
        compare([add.rect.x, add.rect.y, add.rect.width, add.rect.height, add.z], [1344, 756, 576, 324, 2])
        var source = prefs.layoutConfig.sourceList[1]
        compare([source.configId, source.x, source.y, source.width, source.height], ["camB", 1344, 756, 576, 324])
    }

    function test_sinkIsAttachedOnlyWhereTheTileShowsItsCamera() {
        var tile = createTemporaryObject(tileComponent, testCase, { configId: "camA" })
        var sink = tile.videoOutput.videoOutputInstance.videoSink
        verify(sink !== null)
        compare(viewA.cvcamera.videoSinks, [sink])
        tile.configId = "camB"
        compare(viewA.cvcamera.videoSinks, [], "the sink leaves the old camera")
        compare(viewB.cvcamera.videoSinks, [sink])
        // A settings tile gives no picture on the studio page, and none without a camera.
        prefs.curPageId = C.studioID
        compare(viewB.cvcamera.videoSinks, [])
        prefs.curPageId = C.cameraSettingID
        compare(viewB.cvcamera.videoSinks, [sink])
        prefs.canOpenCamera = false
        compare(viewB.cvcamera.videoSinks, [])
        prefs.canOpenCamera = true
        tile.destroy()
        tryCompare(viewB.cvcamera, "videoSinks", [])
    }

    function test_overlays() {
        prefs.curPageId = C.studioID
        var empty = createTemporaryObject(tileComponent, testCase, {
            configId: C.noneCameraID, layoutSerial: 1, layoutType: C.LAYOUT_TYPE.PICTURE_IN_PICTRUE })
        verify(empty.noSource.visible)
        verify(!empty.overlay.visible, "one overlay at a time")
        verify(!empty.videoOutput.visible)
        compare(empty.noSource.text, T.connectAnotherCamera)
        prefs.curPageId = C.cameraSettingID
        var settings = createTemporaryObject(tileComponent, testCase, { configId: "camA" })
        verify(!settings.noSource.visible && !settings.overlay.visible && settings.videoOutput.visible)
        viewA.cameraStatus = "occupied"
        verify(settings.overlay.visible && settings.overlay.refreshButton.visible)
        verify(!settings.videoOutput.visible)
        viewA.cameraStatus = "opened"
    }
}
