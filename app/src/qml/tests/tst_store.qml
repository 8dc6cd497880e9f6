import QtQuick
import QtTest
import QuickFlux 1.1
import MultiCamera 1.0
import "qrc:/src/qml/actions"
import "qrc:/src/qml/stores"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U

TestCase {
    name: "AppStore"

    readonly property var prefs: MainStore.appPrefs
    readonly property var camA: ({ id: "camA", description: "Front camera", isDefault: true })
    readonly property var camB: ({ id: "camB", description: "Document camera", isDefault: false })
    readonly property var camC: ({ id: "camC", description: "Third camera", isDefault: false })

    FakeClock { id: clock }

    function initTestCase() {
        prefs.timerComponent = clock.timerComponent
    }

    // Every case starts from a first start: nothing stored yet.
    function init() {
        prefs.cameraList = []
        prefs.allUsedCameraList = []
        prefs.initialized = false
        prefs.layoutConfig = undefined
        prefs.curCameraId = ""
        prefs.curPageId = C.cameraSettingID
        prefs.bgData = []
        prefs.bgId = 100
        prefs.cameraKeystoneInfos = []
        prefs.canOpenCamera = false
        MultiCamera.reset()
    }

    function ids(list) { return list.map(function(record) { return record.id }) }
    function setConfig(cameraId, change) {
        var record = U.clone(U.getCameraConfig(cameraId))
        Object.keys(change).forEach(function(key) { record.config[key] = change[key] })
        AppActions.updateCameraConfig(record)
    }

    function test_firstStartWithTwoCameras() {
        AppActions.checkConfiguration([camA, camB])
        compare(ids(prefs.cameraList), ["camA", "camB"])
        compare(ids(prefs.allUsedCameraList), ["camA", "camB"])
        verify(prefs.initialized)
        compare(prefs.curCameraId, "camA")
        compare(prefs.cameraNames, [{ id: "camA", label: "Front camera", group: "camera" },
                                    { id: "camB", label: "Document camera", group: "camera" }])
        var camera = prefs.cameraList[1].camera
        compare(camera.index, 1)
        compare(camera.resolution, "1280x720")
        compare(camera.realOpenResolution, "1280x720")
        compare(camera.selected, false)
        compare(JSON.stringify(prefs.cameraList[0].config), JSON.stringify(C.defCameraConfig))

        var layout = prefs.layoutConfig
        compare(layout.type, C.LAYOUT_TYPE.PICTURE_IN_PICTRUE)
        compare(layout.fittingType, C.FITTING_TYPE.FitIn)
        compare(layout.resolution.id, -1)
        var boxes = layout.sourceList.map(function(s) { return [s.x, s.y, s.width, s.height, s.z, s.type, s.configId] })
        compare(boxes, [[0, 0, 640, 720, 1, 1, "camA"], [640, 0, 640, 720, 1, 1, "camB"]])

        compare(prefs.bgData.length, 7)
        compare(prefs.bgData.map(function(b) { return b.id }), [1, 2, 3, 4, 5, 6, 7])
        compare(prefs.bgId, 100)
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Low)
    }

    function test_replugggedCameraKeepsItsConfigurationAndComesLast() {
        AppActions.checkConfiguration([camA, camB])
        setConfig("camA", { ZoomMultiple: 2 })
        AppActions.checkConfiguration([camB])
        compare(ids(prefs.cameraList), ["camB"])
        compare(ids(prefs.allUsedCameraList), ["camA", "camB"])
        compare(prefs.curCameraId, "camB")

        var renamed = { id: "camA", description: "Front camera (USB)", isDefault: true }
        AppActions.checkConfiguration([renamed, camB])
        compare(ids(prefs.cameraList), ["camB", "camA"])
        var back = prefs.cameraList[1]
        compare(back.config.ZoomMultiple, 2)
        compare(back.camera.description, "Front camera (USB)")
        compare(back.camera.index, 0)
    }

    function test_olderConfigurationGetsTheLaterKeys() {
        var old = U.clone(C.defCameraConfig)
        delete old.EyeContactSwitch
        delete old.GallerySwitch
        old.AutoFrameSwitch = 1
        prefs.allUsedCameraList = [{ id: "camA", camera: { id: "camA", description: "x", resolution: "640x360" },
                                     config: old }]
        AppActions.checkConfiguration([camA])
        var config = prefs.cameraList[0].config
        compare(config.EyeContactSwitch, 0)
        compare(config.GallerySwitch, 0)
        compare(config.AutoFrameSwitch, 1)
        compare(prefs.allUsedCameraList[0].config.GallerySwitch, 0)
    }

    function test_noCameraFallsBackToTheCameraSettingsPage() {
        prefs.curPageId = C.studioID
        prefs.batteryUsage = C.BATTERY_USAGE.High
        AppActions.checkConfiguration([])
        compare(prefs.cameraList.length, 0)
        verify(prefs.noCamera)
        compare(prefs.curPageId, C.cameraSettingID)
        compare(prefs.curCameraId, "none")
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Low)
        compare(prefs.layoutConfig.sourceList.map(function(s) { return s.configId }), ["none", "none"])
    }

    function test_storedLayoutSourcesTakeTheUnusedCameras() {
        var source = { x: 0, y: 0, z: 1, width: 10, height: 10, type: 1 }
        prefs.layoutConfig = {
            type: C.LAYOUT_TYPE.SPLIT_SCREEN, width: 1280, height: 720, resolution: { id: -1 },
            sourceList: [Object.assign({ configId: "gone" }, source), Object.assign({ configId: "camA" }, source),
                         Object.assign({ configId: "none" }, source)]
        }
        var updates = []
        var listener = AppDispatcher.addListener(function(type, message) {
            if (type === "setIsNeedUpdateCamera")
                updates.push(message)
        })
        AppActions.checkConfiguration([camA, camB])
        AppDispatcher.removeListener(listener)
        compare(prefs.layoutConfig.sourceList.map(function(s) { return s.configId }), ["camB", "camA", "none"])
        compare(prefs.layoutConfig.fittingType, C.FITTING_TYPE.FillIn)
        compare(updates, [false])
    }

    function test_layoutCheckAsksForACameraUpdateInTheStudio() {
        AppActions.checkConfiguration([camA])
        prefs.curPageId = C.studioID
        AppActions.setCanOpenCamera(true)
        AppActions.checkConfiguration([camA])
        verify(prefs.isNeedUpdateCamera)
        AppActions.setIsNeedUpdateCamera(false)
    }

    function test_corruptStoredValuesAreReset() {
        prefs.cameraList = [{ id: "bad\u0000", camera: { id: "bad" }, config: {} }]
        prefs.initialized = true
        prefs.bgData = [{ id: 1, name: "x\u0000" }]
        prefs.bgId = 130
        prefs.layoutConfig = { type: 3, sourceList: [{ configId: "\u0000" }] }
        AppActions.checkConfiguration([camA])
        compare(ids(prefs.cameraList), ["camA"])
        compare(prefs.bgData.length, 7)
        compare(prefs.bgId, 100)
        compare(prefs.layoutConfig.sourceList[0].configId, "camA")
    }

    function test_olderBackgroundListIsRenumbered() {
        prefs.bgData = [{ name: "Off", system: 1 }, { name: "mine", image: "/home/u/a.png", system: 0 },
                        { name: "also mine", image: "/home/u/b.png", system: 0 }]
        AppActions.checkConfiguration([camA])
        compare(prefs.bgData.length, 9)
        compare(prefs.bgData[7].name, "mine")
        compare(prefs.bgData[7].id, 100)
        compare(prefs.bgData[8].id, 101)
        compare(prefs.bgId, 102)
    }

    function test_recommendedResolutionReplacesAStoredAutomaticOne() {
        AppActions.checkConfiguration([camA, camB])
        prefs.layoutConfig = Object.assign(U.clone(prefs.layoutConfig),
                                           { resolution: { id: 1, name: "Auto", resolution: "1280x720" } })
        MultiCamera.recommendResolution = Qt.size(1920, 1080)
        AppActions.setRecommendResolution()
        compare(MultiCamera.callsOf("getRecommendResolution")[0].args, [2])
        compare(prefs.recommendResolution, "1920x1080")
        compare(prefs.outputResolutions.map(function(r) { return r.id }), [6, 5, 4, 3, 7, 1])
        compare(prefs.outputResolutions[5].resolution, "1920x1080")
        compare(prefs.cameraList.map(function(r) { return r.camera.resolution }), ["1920x1080", "1920x1080"])
        compare(prefs.layoutConfig.resolution.id, 1)
        compare(prefs.layoutConfig.resolution.resolution, "1920x1080")
        compare([prefs.layoutConfig.width, prefs.layoutConfig.height], ["1920", "1080"])
    }

    function test_chosenResolutionStaysWhileItIsOffered() {
        AppActions.checkConfiguration([camA])
        prefs.layoutConfig = Object.assign(U.clone(prefs.layoutConfig), { resolution: U.clone(C.r1440p) })
        MultiCamera.recommendResolution = Qt.size(1920, 1080)
        AppActions.setRecommendResolution()
        compare(MultiCamera.callsOf("getRecommendResolution")[0].args, [1])
        compare(prefs.layoutConfig.resolution.id, 5)
        compare(prefs.cameraList[0].camera.resolution, "2560x1440")
        compare([prefs.layoutConfig.width, prefs.layoutConfig.height], ["2560", "1440"])
    }

    function test_unsetResolutionTakesTheAutomaticEntry() {
        AppActions.checkConfiguration([camA])
        MultiCamera.recommendResolution = Qt.size(1280, 720)
        AppActions.setRecommendResolution()
        compare(prefs.layoutConfig.resolution.id, 1)
        compare(prefs.layoutConfig.resolution.resolution, "1280x720")
        AppActions.checkConfiguration([camA, camB])
        compare(prefs.cameraList[1].camera.resolution, "1280x720")
    }

    function test_vgaGivesAWideCanvas() {
        AppActions.checkConfiguration([camA])
        AppActions.setCameraResolution(C.r480p)
        compare(prefs.cameraList[0].camera.resolution, "640x480")
        compare([prefs.layoutConfig.width, prefs.layoutConfig.height], [856, 480])
        compare(prefs.layoutConfig.resolution.id, 2)
    }

    function test_batteryUsage_data() {
        return [
            { tag: "nothing on", change: {}, level: C.BATTERY_USAGE.Low },
            { tag: "auto frame", change: { AutoFrameSwitch: 1 }, level: C.BATTERY_USAGE.Medium },
            { tag: "auto frame and background", change: { AutoFrameSwitch: 1, BGReplaceSwitch: 1 },
              level: C.BATTERY_USAGE.High },
            { tag: "gallery and auto frame count once", change: { AutoFrameSwitch: 1, GallerySwitch: 1 },
              level: C.BATTERY_USAGE.Medium },
            { tag: "manual keystone", change: { KeystoneTransformSwitch: 1 }, level: C.BATTERY_USAGE.Medium },
            { tag: "enhancement with backlight", change: { AutoSceneSwitch: 1, AutoSceneBackLight: 1 },
              level: C.BATTERY_USAGE.Medium },
            { tag: "enhancement alone", change: { AutoSceneSwitch: 1 }, level: C.BATTERY_USAGE.Low },
            { tag: "backlight without enhancement", change: { AutoSceneBackLight: 1 }, level: C.BATTERY_USAGE.Low },
            { tag: "three features", change: { BGReplaceSwitch: 1, KeystoneSwitch: 1, AutoSceneSwitch: 1,
                                               EyeContactSwitch: 1 }, level: C.BATTERY_USAGE.High }
        ]
    }
    function test_batteryUsage(row) {
        AppActions.checkConfiguration([camA, camB])
        setConfig("camA", row.change)
        AppActions.checkBatteryUsage(null)
        compare(prefs.batteryUsage, row.level)
    }

    function test_batteryUsageOfAnotherCameraLeavesTheLevel() {
        AppActions.checkConfiguration([camA, camB])
        setConfig("camB", { AutoFrameSwitch: 1, BGReplaceSwitch: 1 })
        AppActions.checkBatteryUsage(U.getCameraConfig("camB"))
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Low)
        AppActions.setCurCameraId("camB")
        AppActions.checkBatteryUsage(U.getCameraConfig("camB"))
        compare(prefs.batteryUsage, C.BATTERY_USAGE.High)
    }

    function test_batteryUsageInTheStudioCountsTheShownSources() {
        AppActions.checkConfiguration([camA, camB])
        setConfig("camA", { AutoFrameSwitch: 1 })
        setConfig("camB", { BGReplaceSwitch: 1 })
        AppActions.setCurrentPageId(C.studioID)
        AppActions.checkBatteryUsage(null)
        compare(prefs.batteryUsage, C.BATTERY_USAGE.High)
        AppActions.setLayoutConfig(Object.assign(U.clone(prefs.layoutConfig),
                                                 { type: C.LAYOUT_TYPE.SINGLE_SCREEN_SECOND }))
        AppActions.checkBatteryUsage(null)
        compare(prefs.batteryUsage, C.BATTERY_USAGE.Medium)
    }

    function test_recordingTimersFollowTheStatus() {
        var S = C.RECORD_STATUS
        AppActions.setRecordStatus(S.RECORDING)
        compare(prefs.recordStatus, S.RECORDING)
        clock.advance(3000)
        compare(prefs.recordingTime, 3)
        AppActions.setRecordStatus(S.PAUSING)
        clock.advance(2000)
        compare(prefs.recordingTime, 3)
        AppActions.setRecordStatus(S.PAUSE)
        verify(prefs.isFlash)
        clock.advance(500)
        verify(!prefs.isFlash)
        clock.advance(500)
        verify(prefs.isFlash)
        AppActions.setRecordStatus(S.RESUMING)
        clock.advance(1500)
        verify(prefs.isFlash)
        AppActions.setRecordStatus(S.RECORDING)
        clock.advance(1000)
        compare(prefs.recordingTime, 4)
        AppActions.setRecordStatus(S.STOPING)
        clock.advance(1000)
        compare(prefs.recordingTime, 5)
        AppActions.setRecordStatus(S.NONE)
        compare(prefs.recordingTime, 0)
        clock.advance(3000)
        compare(prefs.recordingTime, 0)
        verify(!prefs.recordingTimer.running)
        verify(!prefs.flashTimer.running)
    }

    function test_prepareResetsTheCount() {
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        clock.advance(2000)
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        compare(prefs.recordingTime, 0)
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
    }

    function test_keystoneRecords() {
        AppActions.setCameraKeystoneInfo({ configId: "camA", type: 1, rightResolution: "1280x720" })
        AppActions.setCameraKeystoneInfo({ configId: "camB", type: 1, rightResolution: "1280x720" })
        AppActions.setCameraKeystoneInfo({ configId: "camA", type: 2, rightResolution: "1920x1080", points: [] })
        AppActions.setCameraKeystoneInfo(null)
        compare(prefs.cameraKeystoneInfos.map(function(k) { return k.configId + ":" + k.type }), ["camA:2", "camB:1"])
        AppActions.removeCameraKeystoneInfo("")
        AppActions.removeCameraKeystoneInfo("camX")
        compare(prefs.cameraKeystoneInfos.length, 2)
        AppActions.removeCameraKeystoneInfo("camA")
        compare(prefs.cameraKeystoneInfos.map(function(k) { return k.configId }), ["camB"])
    }

    function test_keystoneTypeNeedsCameraAndType() {
        AppActions.setKeystoneType({ cameraId: "camA", type: 2 })
        AppActions.setKeystoneType({ cameraId: "camB" })
        AppActions.setKeystoneType(null)
        compare(prefs.keystoneType.camA, 2)
        compare(prefs.keystoneType.cameraId, 1)
        verify(!prefs.keystoneType.hasOwnProperty("camB"))
    }

    function test_updateOfAnUnknownCameraChangesNothing() {
        AppActions.checkConfiguration([camA])
        var before = JSON.stringify(prefs.cameraList)
        AppActions.updateCameraConfig({ id: "camZ", camera: {}, config: {} })
        AppActions.updateCameraConfig(null)
        compare(JSON.stringify(prefs.cameraList), before)
        compare(ids(prefs.allUsedCameraList), ["camA"])
    }

    function test_featureFlagsAndDirectSetters() {
        verify(!prefs.isFeatureFlagsReady)
        compare(prefs.featureFlags["quillet-gallerymode"], false)
        AppActions.setFeatureFlags({ "quillet-gallerymode": true })
        verify(prefs.isFeatureFlagsReady)
        verify(prefs.featureFlags["quillet-gallerymode"])
        AppActions.setScreenSize(C.SCREEN_SIZE.LARGE)
        compare(prefs.screenSize, 3)
        AppActions.setAFCompHeight(300)
        compare(prefs.afCompHeight, 300)
        AppActions.setIsPluggingInAndOutCamera(true)
        verify(prefs.isPluggingInAndOutCamera)
        AppActions.checkConfiguration([camA, camB])
        prefs.cameraNames = []
        AppActions.setCameraNames("ignored")
        compare(prefs.cameraNames.length, 2)
    }
}
