import QtQuick
import QtTest
import QuickFlux 1.1
import FeatureFlag 1.0
import FirstLaunchHandler 1.0
import VideoSourceManager 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/startupLogic.js" as S

// The start-up managers against the stand-ins of the flag reader, the camera list and the
// first-launch work, with a clock that moves only when a case says so.
TestCase {
    id: testCase
    name: "Startup"

    readonly property var prefs: MainStore.appPrefs
    readonly property var camA: ({ id: "camA", description: "Front camera", isDefault: true })

    FakeClock { id: clock }

    Component { id: cacheComponent; AIModelCacheManager {} }
    Component { id: dataComponent; DataManager {} }
    QtObject {
        id: views
        property int updates: 0
        function updateUniqueID() { updates += 1 }
    }

    function init() {
        prefs.cameraList = []
        prefs.allUsedCameraList = []
        prefs.initialized = false
        prefs.layoutConfig = undefined
        prefs.curCameraId = ""
        prefs.featureFlags = U.clone(C.defFeatureFlags)
        prefs.isFeatureFlagsReady = false
        prefs.canOpenCamera = false
        prefs.isQmlDataReady = false
        prefs.showBusyLoading = false
        prefs.backgroundData = null
        prefs.isFirstStart = false
        for (var kind = 0; kind <= 5; ++kind)
            prefs[S.READY_PROPERTY[kind]] = false
        FeatureFlag.calls = []
        FeatureFlag.flags = ({})
        FeatureFlag.readable = true
        FeatureFlag.pending = false
        FeatureFlag.revised = null
        FirstLaunchHandler.calls = []
        FirstLaunchHandler.ready = ({})
        VideoSourceManager.calls = []
        VideoSourceManager.devices = [camA]
        VideoSourceManager.gathered = true
        views.updates = 0
    }

    function makeManagers(env) {
        var cache = createTemporaryObject(cacheComponent, testCase)
        var data = createTemporaryObject(dataComponent, testCase, {
            timerComponent: clock.timerComponent, clock: clock.now, env: env || "prod",
            modelCache: cache, cameraViews: views })
        return { cache: cache, data: data }
    }
    function startUp(managers) {
        managers.cache.showLoading("")
        managers.data.initData()
    }
    function kindsAsked() {
        return FirstLaunchHandler.calls.filter(function(c) { return c.name === "initialize" })
                                      .map(function(c) { return c.args[0] })
    }

    function test_mergeKeepsOnlyKnownFlags_data() {
        var current = { "quillet-mepautoframe": false, "quillet-antiflicker": true }
        return [
            { tag: "prod takes delivered values", env: "prod", current: current,
              delivered: { "quillet-mepautoframe": true, "quillet-unknown": true },
              merged: { "quillet-mepautoframe": true, "quillet-antiflicker": true } },
            { tag: "prod with nothing delivered keeps the defaults", env: "prod", current: current,
              delivered: {}, merged: current },
            { tag: "other builds switch every known flag on", env: "test", current: current,
              delivered: { "quillet-antiflicker": false, "quillet-unknown": false },
              merged: { "quillet-mepautoframe": true, "quillet-antiflicker": true } },
        ]
    }
    function test_mergeKeepsOnlyKnownFlags(data) {
        compare(S.mergeFeatureFlags(data.current, data.delivered, data.env), data.merged)
    }

    // Each ready handler logs the signal's name with a capital first letter, also where the
    // name starts with an abbreviation.
    function test_readyLogLineNamesTheSignal_data() {
        return [
            { tag: "global", signal: "globalReady", line: "=================================onGlobalReady" },
            { tag: "faceDA", signal: "faceDAReady", line: "=================================onFaceDAReady" },
            { tag: "keystone", signal: "keystoneReady", line: "=================================onKeystoneReady" },
        ]
    }
    function test_readyLogLineNamesTheSignal(data) {
        compare(S.readyLogText(data.signal), data.line)
    }

    // The camera list is held until the flags are known; the cameras open only after the
    // global set-up is ready.
    function test_cameraListBeforeFlagsIsCheckedAfterThem() {
        FeatureFlag.pending = true
        FeatureFlag.flags = { "quillet-mepautoframe": true, "quillet-extra": true }
        var m = makeManagers("prod")
        startUp(m)
        verify(m.data.hasSysCameraList)
        clock.advance(500)
        compare(prefs.cameraList.length, 0, "no check before the flags")
        verify(!prefs.canOpenCamera)

        FeatureFlag.finishReading()
        verify(prefs.isFeatureFlagsReady)
        verify(prefs.featureFlags["quillet-mepautoframe"])
        verify(!prefs.featureFlags.hasOwnProperty("quillet-extra"))
        compare(FeatureFlag.revised, prefs.featureFlags)
        compare(kindsAsked(), [S.KIND.Global, S.KIND.Algo])
        compare(prefs.cameraList.length, 0)
        clock.advance(50)
        compare(prefs.cameraList.length, 1)
        verify(!prefs.canOpenCamera, "waits for the global set-up")

        FirstLaunchHandler.globalReady(true)
        clock.advance(50)
        verify(prefs.canOpenCamera)
        compare(views.updates, 1)
        verify(m.data.hasInitData)
    }

    // A reading that fails after it was asked for: the start-up asks once more, gets the
    // empty set, and goes on with every flag off and no busy overlay left.
    function test_lateFlagFailureCountsAsAnEmptySetOnce() {
        FeatureFlag.pending = true
        FeatureFlag.readable = false
        var m = makeManagers("prod")
        startUp(m)
        verify(prefs.showBusyLoading)
        FeatureFlag.finishReading()
        compare(FeatureFlag.calls.filter(function(c) { return c.name === "getFeatureFlagsBySignal" }).length, 2)
        verify(prefs.isFeatureFlagsReady)
        compare(prefs.featureFlags, C.defFeatureFlags)
        Object.keys(prefs.featureFlags).forEach(function(key) { verify(!prefs.featureFlags[key], key) })

        FirstLaunchHandler.algoReady(true)
        FirstLaunchHandler.globalReady(true)
        clock.advance(100)
        verify(prefs.canOpenCamera)
        verify(!m.cache.isInitData)
        verify(!prefs.showBusyLoading, "no overlay left over the window")
        FeatureFlag.initFeatureFlagFailed() // a repeated report changes nothing
        compare(FeatureFlag.calls.filter(function(c) { return c.name === "getFeatureFlagsBySignal" }).length, 2)
    }

    // A first start prepares the four caches in turn behind the busy indicator.
    function test_firstStartPreparesTheCachesInOrder() {
        prefs.isFirstStart = true
        var m = makeManagers("prod")
        startUp(m)
        FirstLaunchHandler.globalReady(true)
        clock.advance(100)
        verify(prefs.canOpenCamera)
        verify(prefs.showBusyLoading, "caches still to come")
        FirstLaunchHandler.algoReady(true)
        FirstLaunchHandler.ready = { 1: true } // the background cache was there already
        FirstLaunchHandler.faceDAReady(true)
        verify(prefs.isBackgroundModelReady)
        FirstLaunchHandler.faceSegReady(true)
        verify(prefs.showBusyLoading)
        FirstLaunchHandler.keystoneReady(false) // a failure still ends the wait
        compare(kindsAsked(), [S.KIND.Global, S.KIND.Algo, S.KIND.FaceDA, S.KIND.Background, S.KIND.FaceSeg,
                               S.KIND.Keystone])
        verify(prefs.isKeystoneModelReady)
        verify(!m.cache.isInitData)
        verify(!prefs.showBusyLoading)
    }

    function test_laterStartPreparesNothingUpFront() {
        FirstLaunchHandler.ready = { 0: true, 5: true }
        var m = makeManagers("prod")
        startUp(m)
        clock.advance(100)
        compare(kindsAsked(), [S.KIND.Global, S.KIND.Algo])
        verify(prefs.canOpenCamera)
        verify(!m.cache.isInitData)
        verify(!prefs.showBusyLoading)
    }

    // After start-up a switch that needs a missing cache waits behind the busy indicator.
    function test_deferredSwitchRunsWhenItsCacheIsReady() {
        FirstLaunchHandler.ready = { 0: true, 5: true }
        var m = makeManagers("prod")
        startUp(m)
        clock.advance(100)
        var ran = 0
        m.cache.checkFaceDACache(function() { ran += 1 })
        compare(ran, 0)
        verify(prefs.showBusyLoading)
        FirstLaunchHandler.faceDAReady(true)
        compare(ran, 1)
        verify(!prefs.showBusyLoading)
        FirstLaunchHandler.faceDAReady(true)
        compare(ran, 1, "a callback runs once")

        var received = null
        AppActions.setBackgroundData({ bgIdx: 3, bgImg: "file:///bg.png" })
        FirstLaunchHandler.ready = { 0: true, 5: true, 1: true }
        m.cache.checkBackgroundCache(function(idx, img) { received = [idx, img] })
        compare(received, [3, "file:///bg.png"])
        compare(prefs.backgroundData, null)
    }
}
