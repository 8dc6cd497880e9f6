import QtQuick
import QtTest
import AICamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/exec"
import "qrc:/src/qml/views/camera"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/keystoneLogic.js" as K

// Keystone: the corner order and shape check, and the overlay's manual edit from the detected
// corners to the stored record, its rescaling to a new resolution and its cancelling.
TestCase {
    id: testCase
    name: "Keystone"
    when: windowShown
    width: 1280
    height: 720
    visible: true

    readonly property var prefs: MainStore.appPrefs

    FakeClock { id: clock }
    AICamera { id: item1; deviceId: "cam1" }
    AICamera { id: item2; deviceId: "cam2" }
    QtObject {
        id: views
        function getCameraInstance(configId) { return configId === "cam1" ? item1 : configId === "cam2" ? item2 : null }
    }
    Exec { id: exec; cameraInstanceList: views }
    QtObject {
        id: toast
        property string text: ""
        function show(t) { text = t }
    }
    property int pendingCancels: 0
    function closeKeystonePop() {
        pendingCancels += 1
        if (prefs.flattenPopInfo)
            prefs.flattenPopInfo.onCancel()
    }

    CameraKeystone {
        id: overlay
        width: 640
        height: 360
        configId: "cam1"
        cameraConfig: U.getCameraConfig("cam1")
        cameraInstance: item1
        exec: exec
        toast: toast
        closeKeystonePop: testCase.closeKeystonePop
        timerComponent: clock.timerComponent
    }
    CameraKeystone {
        id: overlay2
        width: 640
        height: 360
        configId: "cam2"
        cameraConfig: U.getCameraConfig("cam2")
        cameraInstance: item2
        exec: exec
        closeKeystonePop: testCase.closeKeystonePop
        timerComponent: clock.timerComponent
    }

    function config() { return U.getCameraConfig("cam1").config }
    function setCamera(resolution, rotate) {
        var record = U.clone(U.getCameraConfig("cam1"))
        record.camera.realOpenResolution = resolution
        record.config.Rotate = rotate || 0
        AppActions.updateCameraConfig(record)
    }
    function pts(list) { return list.map(function(p) { return { x: p[0], y: p[1] } }) }
    function storedInfo() {
        var list = prefs.cameraKeystoneInfos || []
        return list.find(function(i) { return i.configId === "cam1" }) || null
    }

    function initTestCase() {
        exec.atom.clock = clock.now
        AppActions.setCameraList([])
        AppActions.checkConfiguration([{ id: "cam1", description: "One", isDefault: true },
                                       { id: "cam2", description: "Two", isDefault: false }])
        AppActions.setKeystoneType({ cameraId: "cam1", type: K.TYPE_MANUAL })
        AppActions.setKeystoneType({ cameraId: "cam2", type: K.TYPE_MANUAL })
    }
    function init() {
        clock.advance(1000) // past the feature layer's repeat guard
        overlay.cameraInstance = item1
        overlay.close(true)
        overlay2.close(true)
        overlay.width = 640
        exec.background.closeBackground("cam1")
        AppActions.setKeystoneType({ cameraId: "cam1", type: K.TYPE_MANUAL })
        setCamera("1280x720", 0)
        item1.ksInfo = { ksPoints: [] }
        toast.text = ""
        clock.advance(1000)
    }

    function test_pointSortGoesRoundFromTheRightmostCorner() {
        var sorted = K.sortPoints(pts([[0, 100], [100, 0], [0, 0], [100, 100]]))
        compare(sorted.map(function(p) { return [p.x, p.y] }), [[100, 0], [0, 0], [0, 100], [100, 100]])
        compare(sorted[3].k, K.VERTICAL_SLOPE)
        compare(sorted[1].rx, -100)
    }

    function test_shapeCheck_data() {
        // A rhombus whose horizontal diagonal is `across` and vertical one 200 long.
        function rhombus(across) { return [[across / 2, 0], [0, -100], [-across / 2, 0], [0, 100]] }
        return [
            { tag: "rectangle", points: [[0, 0], [100, 0], [100, 100], [0, 100]], ok: true },
            { tag: "ratio exactly 0.65", points: rhombus(130), ok: true },
            { tag: "ratio below 0.65", points: rhombus(128), ok: false },
            { tag: "ratio exactly 1.35", points: rhombus(270), ok: true },
            { tag: "ratio above 1.35", points: rhombus(272), ok: false },
            { tag: "corner dragged inside: diagonals miss", points: [[100, 0], [0, 0], [0, 100], [20, 20]], ok: false },
            { tag: "three corners on a line", points: [[0, 0], [50, 0], [100, 0], [50, 80]], ok: false }
        ]
    }
    function test_shapeCheck(data) {
        compare(K.isRegularShape(K.sortPoints(pts(data.points))), data.ok)
    }

    function test_cornerFollowingKeepsTheLastCornersForThreeEmptyReadings() {
        var corners = [{ width: 10, height: 10 }, { width: 1, height: 1 }, { width: 2, height: 2 }, { width: 3, height: 3 }]
        var s = K.followCorners({ empty: 0, cache: null }, corners)
        compare(s.target, corners)
        for (var i = 0; i < 3; ++i) {
            s = K.followCorners(s, [])
            compare(s.target, corners)
        }
        s = K.followCorners(s, [{ width: 0, height: 0 }, { width: 0, height: 0 }, { width: 0, height: 0 }, { width: 0, height: 0 }])
        compare(s.target, null)
    }

    function test_manualEditFollowsDetectionAndAcceptsDetectedCornersEvenIfIrregular() {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 1, rightResolution: "1280x720" })
        overlay.show()
        verify(overlay.visible)
        compare(storedInfo().type, K.TYPE_AUTO, "stored until Accept replaces it")
        compare(prefs.flattenPopInfo.configId, "cam1")
        compare(config().KeystoneSwitch, 1)
        compare(config().KeystoneTransformSwitch, 0)
        compare(overlay.handles, K.defaultHandles(640, 360))

        // Detected corners (camera pixels of 1280x720) reach the handles at half scale; this
        // concave shape fails the check, but the user accepts what was detected.
        var detected = [{ width: 800, height: 100 }, { width: 200, height: 100 },
                        { width: 200, height: 700 }, { width: 300, height: 200 }]
        item1.ksInfo = { ksPoints: detected }
        clock.advance(450)
        compare(overlay.handles[0], { x: 389, y: 39 })
        compare(K.outlineColor(overlay.handles), K.COLOR_IRREGULAR)
        prefs.flattenPopInfo.onAccept()
        verify(!overlay.visible)
        compare(prefs.flattenPopInfo, null)
        var info = storedInfo()
        compare(info.type, K.TYPE_MANUAL)
        compare(info.rightResolution, "1280x720")
        compare(info.points.map(function(p) { return [p.width, p.height] }),
                [[800, 100], [200, 100], [300, 200], [200, 700]])
        compare(config().KeystoneSwitch, 0)
        compare(config().KeystoneTransformSwitch, 1)
        compare(item1.ksInfo.ksPoints.length, 4)
    }

    function test_draggingStopsDetectionAndAnIrregularShapeIsRefused() {
        overlay.show()
        clock.advance(1000)
        verify(overlay.following)
        // Bottom-right handle dragged up into the top-left corner's area.
        var handle = findChild(overlay, "keystoneHandle3")
        mousePress(handle, 11, 11)
        mouseMove(handle, -500, -250, -1, Qt.LeftButton)
        mouseRelease(handle, -500, -250)
        verify(!overlay.following)
        compare(config().KeystoneSwitch, 0)
        compare(K.outlineColor(overlay.handles), K.COLOR_IRREGULAR)
        overlay.onAccept()
        compare(toast.text, T.ksApCheckTips)
        verify(overlay.visible)
        compare(storedInfo(), null)

        // Handles stay inside the area however far they are dragged.
        mousePress(handle, 11, 11)
        mouseMove(handle, 2000, 2000, -1, Qt.LeftButton)
        mouseRelease(handle, 2000, 2000)
        compare(overlay.handles[3], { x: 640 - 25, y: 360 - 25 })
        toast.text = ""
        overlay.onAccept()
        compare(toast.text, "")
        compare(storedInfo().points.length, 4)
    }

    function test_cornersRecordedAt720pAreScaledByOneAndAHalfAt1080p() {
        setCamera("1920x1080", 0)
        var points = [{ width: 1000, height: 100 }, { width: 200, height: 100 },
                      { width: 200, height: 600 }, { width: 1000, height: 600 }]
        overlay.showKeystone({ configId: "cam1", type: 2, rightResolution: "1280x720", points: points })
        compare(item1.ksInfo.ksPoints.map(function(p) { return [p.width, p.height] }),
                [[1500, 150], [300, 150], [300, 900], [1500, 900]])
        compare(config().KeystoneTransformSwitch, 1)
        compare(config().KeystoneSwitch, 0)
        compare(points[0].width, 1000, "the stored record is left as it was")
    }

    // Put back at start-up before the camera's item exists: the corners reach the item once it does.
    function test_cornersPutBackBeforeTheCameraItemReachItOnceItIsThere() {
        var points = [{ width: 1000, height: 100 }, { width: 200, height: 100 },
                      { width: 200, height: 600 }, { width: 1000, height: 600 }]
        overlay.cameraInstance = null
        overlay.showKeystone({ configId: "cam1", type: 2, rightResolution: "1280x720", points: points })
        compare(item1.ksInfo.ksPoints.length, 0)
        overlay.cameraInstance = item1
        compare(item1.ksInfo.ksPoints.map(function(p) { return [p.width, p.height] }),
                [[1000, 100], [200, 100], [200, 600], [1000, 600]])
        // Closed before the item came: nothing is handed to it.
        overlay.cameraInstance = null
        overlay.showKeystone({ configId: "cam1", type: 2, rightResolution: "1280x720", points: points })
        overlay.close(true)
        item1.ksInfo = { ksPoints: [] }
        overlay.cameraInstance = item1
        compare(item1.ksInfo.ksPoints.length, 0)
    }

    function test_showingAgainOrResizingEndsThePendingEdit() {
        overlay.show()
        overlay.show()
        verify(overlay.visible, "a second show starts a new edit")
        compare(prefs.flattenPopInfo.configId, "cam1")
        overlay.width = 600
        verify(!overlay.visible)
        compare(prefs.flattenPopInfo, null)
        overlay.width = 640
    }

    function test_cancelEndsKeystoneAndClearsTheCorners() {
        overlay.show()
        var clears = item1.callsOf("clearKSInfo").length
        prefs.flattenPopInfo.onCancel()
        verify(!overlay.visible)
        compare(prefs.flattenPopInfo, null)
        compare(config().KeystoneSwitch, 0)
        compare(config().KeystoneTransformSwitch, 0)
        compare(item1.callsOf("clearKSInfo").length, clears + 1)
        compare(storedInfo(), null)
    }

    // Every way an edit ends but Accept leaves the correction accepted before it stored and
    // applies it again; only a feature that excludes keystone ends the correction with it.
    function test_anEditEndedOtherThanByAcceptKeepsTheAcceptedCorrection_data() {
        var manual = { configId: "cam1", type: K.TYPE_MANUAL, rightResolution: "1280x720",
                       points: [{ width: 1100, height: 80 }, { width: 150, height: 60 },
                                { width: 120, height: 650 }, { width: 1180, height: 700 }] }
        var automatic = { configId: "cam1", type: K.TYPE_AUTO, rightResolution: "1280x720" }
        return [
            { tag: "the user's Cancel", accepted: manual, end: function() { prefs.flattenPopInfo.onCancel() } },
            { tag: "a resize", accepted: manual, end: function() { overlay.width = 600 } },
            // Be-right-back, a layout or source change, the floating window, restore.
            { tag: "the page's cancel of a pending edit", accepted: manual, end: closeKeystonePop },
            { tag: "an edit of another camera", accepted: manual, end: function() { overlay2.show() },
              pendingAfter: "cam2" },
            { tag: "the user's Cancel, automatic before", accepted: automatic,
              end: function() { prefs.flattenPopInfo.onCancel() } },
            { tag: "a resize, automatic before", accepted: automatic, end: function() { overlay.width = 600 } },
            { tag: "background turned on", accepted: manual, end: function() { exec.background.openBlur("cam1") },
              dropped: true }
        ]
    }
    function test_anEditEndedOtherThanByAcceptKeepsTheAcceptedCorrection(data) {
        AppActions.setKeystoneType({ cameraId: "cam1", type: data.accepted.type })
        AppActions.setCameraKeystoneInfo(data.accepted)
        overlay.showKeystone(data.accepted)
        clock.advance(1000)
        AppActions.setKeystoneType({ cameraId: "cam1", type: K.TYPE_MANUAL })
        overlay.show()
        clock.advance(1000)
        compare(config().KeystoneTransformSwitch, 0, "no correction while the corners are edited")
        item1.ksInfo = { ksPoints: [] }

        data.end()
        verify(!overlay.visible)
        compare(prefs.flattenPopInfo ? prefs.flattenPopInfo.configId : null, data.pendingAfter || null)
        if (data.dropped) {
            compare(storedInfo(), null)
            compare(config().KeystoneTransformSwitch, 0)
            compare(config().BGReplaceSwitch, 1)
            return
        }
        compare(storedInfo(), data.accepted)
        compare(prefs.keystoneType["cam1"], data.accepted.type)
        compare(config().KeystoneTransformSwitch, 1)
        if (data.accepted.type === K.TYPE_MANUAL) {
            compare(config().KeystoneSwitch, 0)
            compare(item1.ksInfo.ksPoints, data.accepted.points)
        } else {
            compare(config().KeystoneSwitch, 1)
        }
    }

    function test_rotatingByAQuarterResetsTheHandlesToTheTurnedArea() {
        overlay.show()
        var handle = findChild(overlay, "keystoneHandle1")
        mousePress(handle, 11, 11)
        mouseMove(handle, 100, 100, -1, Qt.LeftButton)
        mouseRelease(handle, 100, 100)
        setCamera("1280x720", 2)
        compare(overlay.area.rotation, 90)
        compare(overlay.area.width, 360)
        compare(overlay.area.height, 360 * 720 / 1280)
        verify(overlay.handles[1].x !== 3)
        clock.advance(100)
        compare(overlay.handles, K.defaultHandles(360, 360 * 720 / 1280))
    }

    function test_automaticKeystoneStoresItsKindAndResolution() {
        AppActions.setKeystoneType({ cameraId: "cam1", type: K.TYPE_AUTO })
        overlay.show()
        verify(!overlay.visible)
        compare(config().KeystoneSwitch, 1)
        compare(config().KeystoneTransformSwitch, 1)
        compare(storedInfo().type, K.TYPE_AUTO)
        compare(storedInfo().rightResolution, "1280x720")
        overlay.close(true)
        compare(storedInfo(), null)
        AppActions.setKeystoneType({ cameraId: "cam1", type: K.TYPE_MANUAL })
    }

    // A turned camera's overlay is turned while it is made, as its control bar hands it the
    // camera's record after its own bindings.
    Component {
        id: turnedOverlay
        Item {
            property var record: testCase.turnedRecord()
            CameraKeystone {
                configId: "cam1"
                cameraConfig: parent.record
                timerComponent: clock.timerComponent
            }
        }
    }
    function turnedRecord() {
        var record = U.clone(U.getCameraConfig("cam1"))
        record.config.Rotate = 2
        return record
    }

    function test_overlayOfATurnedCameraIsMadeTurned() {
        var made = createTemporaryObject(turnedOverlay, testCase)
        verify(made)
        compare(made.children[0].angle, 90)
    }
}
