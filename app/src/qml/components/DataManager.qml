import QtQuick
import EnvManager 1.0
import FeatureFlag 1.0
import VideoSourceManager 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/startupLogic.js" as S

// Gathers what the store needs before any camera may open (environment, battery, feature
// flags, camera list), runs the first device check and then lets the cameras open.
QtObject {
    id: manager

    readonly property var prefs: MainStore.appPrefs
    // Started by start-up; tests hand in their own.
    property var modelCache: null
    property var cameraViews: null
    property Component timerComponent: Component { Timer { repeat: true } }
    property var clock: function() { return Date.now() }
    // "prod" takes the delivered flags; any other build switches every flag on.
    property string env: tqLumoraEnv

    property bool hasInitData: false
    property var sysCameraList: []
    property var sysFeatureFlags: ({})
    property bool hasSysCameraList: false
    property bool hasSysFeatureFlags: false
    readonly property bool firstStartPrintLog: prefs.firstStartPrintLog
    property real initQMLEndTimestamp: 0

    // Both wait for the store, polling every 50 ms: the held camera list for the flags,
    // the first check for the global model set-up.
    readonly property var cameraListTimer: timerComponent.createObject(manager, { interval: 50, repeat: true })
    readonly property var initDataTimer: timerComponent.createObject(manager, { interval: 50, repeat: true })

    function initEnv() {
        console.log("============================== isActiveLaunch:", activeLaunch)
        AppActions.setCameraShowSwitch(activeLaunch)
        // A start without the window keeps every camera stopped until the user comes.
        AppActions.setIsStopAllCamera(!activeLaunch)
        var currentEnv = Number(EnvManager.getCurrentEnv())
        console.log("============================== env:", currentEnv)
        AppActions.setEnv(currentEnv)
        var hasBattery = EnvManager.isHaveBattery()
        console.log("============================== hasBattery:", hasBattery)
        AppActions.setHasBattery(hasBattery)
    }

    function initData() {
        console.log("============================== checkFeatureFlags")
        if (!hasSysFeatureFlags)
            FeatureFlag.getFeatureFlagsBySignal()
        console.log("============================== checkCameraList")
        if (!hasSysCameraList)
            VideoSourceManager.getCameraListBySignal()
    }

    function onFeatureFlags(sysFF) {
        console.log("============================== onFeatureFlagChanged")
        hasSysFeatureFlags = true
        sysFeatureFlags = U.clone(sysFF || {})
        console.log("sysFF: " + JSON.stringify(sysFeatureFlags))
        var localFF = S.mergeFeatureFlags(prefs.featureFlags, sysFeatureFlags, env)
        console.log("localFF: " + JSON.stringify(localFF))
        AppActions.setFeatureFlags(localFF)
        FeatureFlag.reviseFeatureFlags(localFF)
        if (modelCache)
            modelCache.checkAlgoData()
    }

    function onFeatureFlagsFailed() {
        console.log("============================== onInitFeatureFlagFailed")
        // A reading that failed after it was asked for sends no flags by itself; asking
        // again now delivers the empty set once, so start-up goes on with every flag off.
        if (!hasSysFeatureFlags)
            FeatureFlag.getFeatureFlagsBySignal()
    }

    function onCameraList(list) {
        console.log("============================== onCameraListChanged")
        console.log("cameraList: " + JSON.stringify(list))
        hasSysCameraList = true
        if (prefs.isFeatureFlagsReady) {
            checkDevice(U.clone(list || []))
            return
        }
        sysCameraList = U.clone(list || [])
        cameraListTimer.restart()
    }

    function onCameraListTimer() {
        if (!prefs.isFeatureFlagsReady)
            return
        cameraListTimer.stop()
        checkDevice(U.clone(sysCameraList))
    }

    function checkDevice(devices) {
        AppActions.checkConfiguration(devices)
        if (hasInitData || initDataTimer.running)
            return
        AppActions.setIsQmlDataReady(true)
        initDataTimer.start()
    }

    function onInitDataTimer() {
        if (!(prefs.isQmlDataReady && prefs.isGlobalReady))
            return
        initDataTimer.stop()
        console.log("Finish init data")
        hasInitData = true
        AppActions.setRecommendResolution()
        if (cameraViews)
            cameraViews.updateUniqueID()
        initQMLEndTimestamp = clock()
        console.log("****** init QML data Duration: " + (initQMLEndTimestamp - endLoadingQMLTimestamp) + "ms")
        AppActions.setCanOpenCamera(true)
        if (modelCache && !modelCache.isInitData)
            modelCache.hideLoading()
    }

    onFirstStartPrintLogChanged: {
        if (!firstStartPrintLog)
            return
        var now = clock()
        console.log("****** openCameraTime:" + (now - initQMLEndTimestamp))
        console.log("****** totalOpenAppTime:" + (now - appStartTimestamp))
        console.log("****** openCameraTimestamp:" + U.formatDate(new Date(now), "yyyy-MM-dd hh:mm:ss.S"))
    }

    property Connections cameraConnections: Connections {
        target: VideoSourceManager
        function onCameraListChanged(list) { manager.onCameraList(list) }
    }
    property Connections flagConnections: Connections {
        target: FeatureFlag
        function onFeatureFlagChanged(flag) { manager.onFeatureFlags(flag) }
        function onInitFeatureFlagFailed() { manager.onFeatureFlagsFailed() }
    }
    property Connections timerConnections: Connections {
        target: manager.cameraListTimer
        function onTriggered() { manager.onCameraListTimer() }
    }
    property Connections initTimerConnections: Connections {
        target: manager.initDataTimer
        function onTriggered() { manager.onInitDataTimer() }
    }

    Component.onCompleted: initEnv()
}
