import QtQuick
import QtTest
import QuickFlux 1.1
import AICamera 1.0
import TQAnalytics 1.0
import "qrc:/src/qml/actions"
import "qrc:/src/qml/stores"
import "qrc:/src/qml/exec"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U

TestCase {
    name: "FeatureSwitchLayer"

    readonly property var prefs: MainStore.appPrefs

    FakeClock { id: clock }

    AICamera { id: view1; deviceId: "cam1" }
    AICamera { id: view2; deviceId: "cam2" }

    QtObject {
        id: cameraViews
        // cam3 is configured but has no view item.
        function getCameraInstance(configId) {
            return configId === "cam1" ? view1 : configId === "cam2" ? view2 : null
        }
    }

    Exec {
        id: exec
        cameraInstanceList: cameraViews
    }

    property var actions: []

    function initTestCase() {
        exec.atom.clock = clock.now
        AppActions.setCameraList([])
        AppActions.checkConfiguration([{ id: "cam1", description: "One", isDefault: true },
                                       { id: "cam2", description: "Two", isDefault: false },
                                       { id: "cam3", description: "Three", isDefault: false }])
        AppDispatcher.addListener(function(type, message) { actions.push({ type: type, message: message }) })
    }

    // Each case starts with default configurations, a quiet guard and empty records.
    function init() {
        ["cam1", "cam2", "cam3"].forEach(function(id) {
            var record = U.clone(U.getCameraConfig(id))
            record.config = U.clone(C.defCameraConfig)
            AppActions.updateCameraConfig(record)
        })
        AppActions.setFlattenPopInfo(null)
        prefs.cameraKeystoneInfos = []
        view1.switchesHistory = []
        view2.switchesHistory = []
        TQAnalytics.reset()
        clock.advance(1000)
        actions = []
    }

    function config(id) { return U.getCameraConfig(id).config }
    function startWith(id, change) {
        var record = U.clone(U.getCameraConfig(id))
        Object.keys(change).forEach(function(key) { record.config[key] = change[key] })
        AppActions.updateCameraConfig(record)
        actions = []
    }
    function typesOf(list) { return list.map(function(a) { return a.type }) }

    function test_rules_data() {
        return [
            { tag: "zoom 2 then auto frame closes the zoom",
              start: { ZoomMultiple: 2 }, run: function(id) { exec.autoFrame.open(id) },
              expect: { ZoomMultiple: 1, AutoFrameSwitch: 1 } },
            { tag: "auto frame then zoom 1.5 closes auto frame",
              start: { AutoFrameSwitch: 1 }, run: function(id) { exec.zoom.setValue(id, 1.5) },
              expect: { ZoomMultiple: 1.5, AutoFrameSwitch: 0 } },
            { tag: "blur then automatic keystone closes the background",
              start: { BGReplaceSwitch: 1, BGReplaceType: 1 }, run: function(id) { exec.keystone.openAuto(id) },
              expect: { BGReplaceSwitch: 0, KeystoneSwitch: 1, KeystoneTransformSwitch: 1 } },
            { tag: "manual keystone then auto frame closes the correction",
              start: { KeystoneTransformSwitch: 1 }, run: function(id) { exec.autoFrame.open(id) },
              expect: { KeystoneTransformSwitch: 0, AutoFrameSwitch: 1 }, removesKeystone: true },
            { tag: "gallery while rotated closes the rotation",
              start: { Rotate: C.ROTATE_TYPE.ROTATE_90_DEGREES }, run: function(id) { exec.gallery.open(id) },
              expect: { Rotate: C.ROTATE_TYPE.ROTATE_NONE, GallerySwitch: 1 } },
            { tag: "gallery while panned left closes the pan",
              start: { ControlHorizontal: -3, ControlVertical: 0 }, run: function(id) { exec.gallery.open(id) },
              expect: { ControlHorizontal: 0, GallerySwitch: 1 } },
            { tag: "gallery while tilted up closes the tilt",
              start: { ControlVertical: 4 }, run: function(id) { exec.autoFrame.set2Gallery(id) },
              expect: { ControlVertical: 0, GallerySwitch: 1, AutoFramePartOfBody: 4 } },
            { tag: "zoom 1 resets the pan",
              start: { ZoomMultiple: 2, ControlHorizontal: 5, ControlVertical: -5 },
              run: function(id) { exec.zoom.setValue(id, 1) },
              expect: { ZoomMultiple: 1, ControlHorizontal: 0, ControlVertical: 0 } },
            { tag: "zoom 1.01 keeps the pan",
              start: { ZoomMultiple: 2, ControlHorizontal: 5, ControlVertical: -5 },
              run: function(id) { exec.zoom.setValue(id, 1.01) },
              expect: { ZoomMultiple: 1.01, ControlHorizontal: 5, ControlVertical: -5 } },
            { tag: "manual keystone leaves the pan alone",
              start: { ControlHorizontal: 2 }, run: function(id) { exec.keystone.openManual(id) },
              expect: { ControlHorizontal: 2, KeystoneTransformSwitch: 1 } },
            { tag: "a request that conflicts with itself is refused",
              start: {}, run: function(id) { exec.atom.exec(id, { AutoFrameSwitch: 1, ZoomMultiple: 2 }) },
              expect: { AutoFrameSwitch: 0, ZoomMultiple: 1 }, handedOver: false },
            { tag: "skin smoothing strength drives its switch",
              start: {}, run: function(id) { exec.enhancement.setSkinSmoothing(id, 0.4) },
              expect: { SkinSmoothing: 0.4, SkinSmoothingSwitch: 1 } },
            { tag: "restore sends the whole default map",
              start: { AutoFrameSwitch: 1, KeystoneSwitch: 0, KeystoneTransformSwitch: 1, BGReplaceSwitch: 1,
                       AutoSceneSwitch: 1 },
              run: function(id) { exec.restore.restoreCameraConfig(id) },
              expect: { AutoFrameSwitch: 0, KeystoneTransformSwitch: 0, BGReplaceSwitch: 0, AutoSceneSwitch: 0,
                        ZoomMultiple: 1 }, removesKeystone: true }
        ]
    }
    function test_rules(row) {
        AppActions.setCameraKeystoneInfo({ configId: "cam1", type: 2, rightResolution: "1280x720" })
        startWith("cam1", row.start)
        row.run("cam1")
        var result = config("cam1")
        Object.keys(row.expect).forEach(function(key) { compare(result[key], row.expect[key], key) })
        var handedOver = row.handedOver !== false
        compare(view1.switchesHistory.length, handedOver ? 1 : 0)
        if (handedOver)
            compare(JSON.stringify(view1.switchesHistory[0]), JSON.stringify(result))
        compare(prefs.cameraKeystoneInfos.length, row.removesKeystone ? 0 : 1)
    }

    function test_handOverOrder() {
        exec.keystone.openAuto("cam1")
        compare(typesOf(actions), ["updateCameraConfig", "checkBatteryUsage", "setBatteryUsage"])
        compare(actions[0].message.config.KeystoneSwitch, 1)
        compare(actions[1].message.id, "cam1")
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Medium)
    }

    function test_repeatWithinHalfASecondIsDroppedForOneCamera() {
        exec.keystone.openAuto("cam1")
        clock.advance(499)
        exec.keystone.openAuto("cam1")
        compare(view1.switchesHistory.length, 1)
        clock.advance(1)
        exec.keystone.openAuto("cam1")
        compare(view1.switchesHistory.length, 2)
    }

    function test_sameRequestForTwoCamerasRunsForBoth() {
        exec.keystone.openAuto("cam1")
        exec.keystone.openAuto("cam2")
        compare(view1.switchesHistory.length, 1)
        compare(view2.switchesHistory.length, 1)
        compare(config("cam2").KeystoneSwitch, 1)
    }

    function test_cameraWithoutViewItemChangesNothing() {
        startWith("cam3", { KeystoneTransformSwitch: 1 })
        AppActions.setCameraKeystoneInfo({ configId: "cam3", type: 2, rightResolution: "1280x720" })
        exec.autoFrame.open("cam3")
        compare(config("cam3").AutoFrameSwitch, 0)
        compare(config("cam3").KeystoneTransformSwitch, 1)
        // The closing actions of the conflict have run all the same.
        compare(prefs.cameraKeystoneInfos.length, 0)
        compare(TQAnalytics.eventNames(), ["AutoFrameOn"])
    }

    function test_interceptorDecidesWhenToHandOver() {
        startWith("cam1", { ZoomMultiple: 2 })
        var seen = null
        exec.autoFrame.open("cam1", function(info) { seen = info })
        compare(seen.cameraId, "cam1")
        compare(JSON.stringify(seen.exec), JSON.stringify({ AutoFrameSwitch: 1 }))
        compare(seen.conflictInfo, ["AutoFrameSwitch", "ZoomMultiple"])
        compare(view1.switchesHistory.length, 0)
        compare(config("cam1").ZoomMultiple, 2)
        seen.next()
        compare(config("cam1").ZoomMultiple, 1)
        compare(view1.switchesHistory.length, 1)
    }

    function test_interceptorOnlyRunsOnAConflict() {
        var called = false
        exec.autoFrame.open("cam1", function(info) { called = true })
        verify(!called)
        compare(config("cam1").AutoFrameSwitch, 1)
    }

    function test_closingDetectionCancelsAPendingCornerEdit() {
        var cancelled = 0
        AppActions.setFlattenPopInfo({ configId: "cam1", onAccept: function() {}, onCancel: function() { cancelled++ } })
        exec.keystone.openAutoForManual("cam1")
        clock.advance(1000)
        exec.zoom.setValue("cam1", 2)
        compare(config("cam1").KeystoneSwitch, 0)
        compare(cancelled, 1)
    }

    function test_conflictList() {
        compare(exec.atom.getConflictInfoList("cam1", { GallerySwitch: 1, Rotate: 2, ZoomMultiple: 1.5 }),
                ["GallerySwitch", "Rotate", "ZoomMultiple"])
        compare(exec.atom.getConflictInfoList("cam1", { StandardMep: 1, PortraitMep: 1 }), ["StandardMep", "PortraitMep"])
        compare(exec.atom.getConflictInfoList("cam1", { EyeContactSwitch: 1, GallerySwitch: 1 }), [])
        compare(exec.atom.getConflictInfoList("cam1", C.defCameraConfig), [])
    }

    function test_analyticsOfTheExecutors() {
        exec.autoFrame.set2Wide("cam1")
        exec.autoFrame.set2Tight("cam1")
        exec.rotate.rotate("cam2", 1)
        exec.enhancement.openEyeContact("cam2")
        exec.autoFrame.openMPeople("cam2")
        compare(TQAnalytics.eventNames(), ["AutoFrameModeChange", "AutoFrameModeChange", "Rotate", "EyeContactOn"])
        compare(TQAnalytics.events[0].EventPar2, 0)
        compare(TQAnalytics.events[1].EventPar2, 3)
        compare(config("cam1").AutoFramePartOfBody, 3)
    }

    function test_restoreAllCoversEveryCamera() {
        startWith("cam1", { AutoFrameSwitch: 1 })
        startWith("cam2", { BGReplaceSwitch: 1 })
        exec.restore.restoreAllCameraConfig()
        compare(config("cam1").AutoFrameSwitch, 0)
        compare(config("cam2").BGReplaceSwitch, 0)
        compare(typesOf(actions).filter(function(t) { return t === "removeCameraKeystoneInfo" }).length, 3)
    }
}
