import QtQuick
import Qt.labs.settings 1.0
import QuickFlux 1.1
import MultiCamera 1.0
import "../actions"
import "../constants/Constants.js" as C
import "../constants/Translation.js" as T
import "storeLogic.js" as Logic
import "storedValues.js" as Stored

// The whole state of the user interface. Only the filters below write it; part of it is
// persisted in groups of the program's settings file.
Store {
    id: store

    // --- persisted groups ---
    Settings {
        id: cameraSettings
        category: "cameraSettings"
        property var cameraList: []
        property var allUsedCameraList: []
        property var autoCameraList: []
        property var cameraMaxResolutionList: ({ "cameraId": "x" })
        property string curCameraId: ""
        property bool initialized: false
        property string curPageId: C.cameraSettingID
    }
    Settings {
        id: appSettings
        category: "appSettings"
        property bool isFirstStart: true
        property bool isAutoLauncherWithSystemStartup: false
    }
    Settings {
        id: layoutSettings
        category: "layoutSettings"
        property var layoutConfig
        property bool isSidebarExpand: true
    }
    Settings {
        id: pipPage
        category: "pipPage"
        property var smallPreviewPositionRatio: [0.11, 0.17]
    }
    Settings {
        id: cacheCharacterSettings
        category: "cacheCharacter"
        property var cacheCharacter: []
    }
    Settings {
        id: keystoneSettings
        category: "keystoneSettings"
        property var keystoneType: ({ "cameraId": 1 })
        property var cameraKeystoneInfos: []
    }
    Settings {
        id: backgroundSettings
        category: "background"
        property var bgData: []
        property int bgId: C.firstUserBgId
    }

    property alias cameraList: cameraSettings.cameraList
    property alias allUsedCameraList: cameraSettings.allUsedCameraList
    property alias curCameraId: cameraSettings.curCameraId
    property alias curPageId: cameraSettings.curPageId
    property alias initialized: cameraSettings.initialized
    property alias cameraMaxResolutionList: cameraSettings.cameraMaxResolutionList
    property alias isFirstStart: appSettings.isFirstStart
    property alias isAutoLauncherWithSystemStartup: appSettings.isAutoLauncherWithSystemStartup
    property alias layoutConfig: layoutSettings.layoutConfig
    property alias isSidebarExpand: layoutSettings.isSidebarExpand
    // The settings file keeps a list of numbers as text.
    readonly property var smallPreviewPositionRatio: Logic.numberList(pipPage.smallPreviewPositionRatio)
    property alias cacheCharacter: cacheCharacterSettings.cacheCharacter
    property alias keystoneType: keystoneSettings.keystoneType
    property alias cameraKeystoneInfos: keystoneSettings.cameraKeystoneInfos
    property alias bgData: backgroundSettings.bgData
    property alias bgId: backgroundSettings.bgId
    readonly property bool noCamera: !cameraList || cameraList.length === 0

    // --- transient state ---
    property bool isShowTutorial: false
    property bool isNeedUpdateCamera: false
    // Not bound to the persisted key of the same name.
    property var autoCameraList: []
    property var cameraNames: []
    property var cameraDevices: []
    property bool isPluggingInAndOutCamera: false
    property bool showBusyLoading: false
    property string busyLoadingText: ""
    property bool canOpenCamera: false
    property var userSelectFolder
    property int savePDFStatus: C.SAVE_PDF_STATUS.NONE
    property int snapPhotoStatus: C.SNAP_PHOTO_STATUS.NONE
    property int recordStatus: C.RECORD_STATUS.NONE
    property bool isStopAndDeleteRecord: false
    property int recordingTime: 0
    property bool isFlash: false
    property int liveStatus: C.LIVE_STATUS.NONE
    property int layoutSelectIndex: 0
    property int env: C.ENV_TYPE.ENV_PRODUCTION
    property bool devShowAutoFrame: false
    property bool isFeatureFlagsReady: false
    property var featureFlags: Logic.clone(C.defFeatureFlags)
    property var backgroundData: null
    property bool isBackgroundModelReady: false
    property bool isKeystoneModelReady: false
    property bool isGlobalReady: false
    property bool isQmlDataReady: false
    property bool isFaceDAReady: false
    property bool isFaceSegReady: false
    property bool isAlgoReady: false
    property bool isMixerRestore: false
    property bool borderlessSwitch: false
    property var outputResolutions: []
    property string recommendResolution: ""
    property var flattenPopInfo: null
    property var videoSavePath
    property var videoTempSavePath
    property bool isSaveRecord: false
    property bool isStopAllCamera: false
    property bool isBRB: false
    property string brbImage: "qrc:/src/resources/brb.png"
    property int screenSize: C.SCREEN_SIZE.NORMAL
    property bool isDraggingData: false
    property bool cameraShowSwitch: true
    property bool isFocusRightTabbar: false
    property bool isShowMask: true
    property bool needUpdateCameraResolution: false
    readonly property real wScale: 16 / 9
    readonly property real hScale: 9 / 16
    property int afCompHeight: 254
    property int enhanceCompHeight: 329
    property int backgroundCompHeignt: 300
    property bool hasBattery: false
    property bool isPowerAC: false
    property int batteryUsage: C.BATTERY_USAGE.Low
    property bool appVisible: false
    property bool firstStartPrintLog: false
    property bool qmlHasLoaded: false

    readonly property var antiFlickerList: [
        { id: 2, displayName: T.antiFlicker50HZ, value: 1 },
        { id: 3, displayName: T.antiFlicker60HZ, value: 2 }
    ]
    readonly property var narbarData: [{
        name: T.cameraSettings,
        defIcon: "qrc:/src/resources/navbar/camera_settings.svg",
        selectedIcon: "qrc:/src/resources/navbar/camera_settings_selected.svg",
        iconW: 28, iconH: 28, id: C.cameraSettingID
    }]
    readonly property var mixerTab: ({
        name: T.mixer,
        defIcon: "qrc:/src/resources/navbar/studio.svg",
        selectedIcon: "qrc:/src/resources/navbar/studio_selected.svg",
        iconW: 24, iconH: 22, id: C.studioID
    })

    // --- recording timers: repeating timers made from this component, which tests replace ---
    property Component timerComponent: Component { Timer { repeat: true } }
    property QtObject recordingTimer: null
    property QtObject flashTimer: null

    function ensureTimers() {
        if (recordingTimer)
            return
        recordingTimer = timerComponent.createObject(store, { interval: 1000, repeat: true })
        recordingTimer.triggered.connect(function() { recordingTime += 1 })
        flashTimer = timerComponent.createObject(store, { interval: 500, repeat: true })
        flashTimer.triggered.connect(function() { isFlash = !isFlash })
    }

    function applyRecordStatus(status) {
        ensureTimers()
        var effect = Logic.recordTimerEffect(status)
        if (effect.flashOn)
            isFlash = true
        if (effect.counter === "restart")
            recordingTimer.restart()
        else if (effect.counter === "stop")
            recordingTimer.stop()
        if (effect.flash === "restart")
            flashTimer.restart()
        else if (effect.flash === "stop")
            flashTimer.stop()
        if (effect.resetTime)
            recordingTime = 0
    }

    // --- values read back from the settings file ---
    readonly property var settingsGroups: ({
        "cameraSettings": cameraSettings, "appSettings": appSettings, "layoutSettings": layoutSettings,
        "pipPage": pipPage, "cacheCharacter": cacheCharacterSettings, "keystoneSettings": keystoneSettings,
        "background": backgroundSettings
    })

    // A damaged value is replaced by its default and written back; the rest of the file stays.
    function checkStoredValues() {
        var groups = settingsGroups
        var outcome = Stored.checkAll(function(group, key) { return groups[group].value(key) })
        outcome.reset.forEach(function(item) {
            if (item.raw !== undefined)
                console.warn(Stored.logText(item))
            groups[item.group][item.key] = item.value
        })
        // Every group then writes all its values as they are now: any change makes a settings
        // object take a fresh copy of them to write. One that meets a missing key has taken its
        // copy before reading the keys after that one, and would write their defaults over
        // them; and a value that cannot be decoded at all reads as missing and is replaced.
        Stored.firstKeys().forEach(function(entry) {
            var settings = groups[entry.group]
            var value = settings[entry.key]
            settings[entry.key] = typeof value === "boolean" ? !value : null
            settings[entry.key] = value
        })
    }

    Component.onCompleted: checkStoredValues()

    // --- algorithms that write several keys ---
    function checkCorruptCameraLists() {
        var listCorrupt = Logic.isCorrupt(cameraList)
        var allUsedCorrupt = Logic.isCorrupt(allUsedCameraList)
        if (listCorrupt)
            console.error("Error cameraList:", JSON.stringify(cameraList))
        if (allUsedCorrupt)
            console.error("Error allUsedCameraList:", JSON.stringify(allUsedCameraList))
        if (listCorrupt || allUsedCorrupt) {
            cameraList = []
            allUsedCameraList = []
            initialized = false
        }
    }

    function checkBackground() {
        if (Logic.isCorrupt(bgData)) {
            console.error("Error bgData:", JSON.stringify(bgData))
            bgData = Logic.clone(C.backgroundInitData)
            bgId = C.firstUserBgId
        }
        var outcome = Logic.checkBackground(bgData, bgId)
        if (!outcome)
            return
        console.log(outcome.log)
        bgData = outcome.bgData
        bgId = outcome.bgId
    }

    function checkConfiguration(devices) {
        checkCorruptCameraLists()
        checkBackground()
        if (Logic.isCorrupt(layoutConfig)) {
            console.error("Error layoutConfig:", JSON.stringify(layoutConfig))
            layoutConfig = undefined
        }
        console.log("updateCameraDeviceList start")
        cameraDevices = Logic.deviceRecords(devices, layoutConfig, allUsedCameraList)
        console.log("updateCameraDeviceList end")

        var built = Logic.buildCameraList(initialized, cameraList, allUsedCameraList, cameraDevices)
        allUsedCameraList = built.allUsedCameraList
        cameraNames = Logic.cameraNames(built.cameraList)
        cameraList = built.cameraList

        console.log("=================================checkCurCameraId start")
        var current = Logic.checkCurCameraId(cameraList, curPageId, curCameraId)
        curPageId = current.curPageId
        curCameraId = current.curCameraId
        AppActions.checkBatteryUsage(null)
        console.log("checkCurCameraId:", curCameraId)
        console.log("=================================checkCurCameraId end")

        checkLayoutConfig()
        initialized = true
    }

    function checkLayoutConfig() {
        console.log("=================================checkLayoutConfig start")
        if (!layoutConfig || Logic.isCorrupt(layoutConfig)) {
            layoutConfig = Logic.newLayout(cameraList)
        } else {
            var needUpdate = curPageId === C.studioID && canOpenCamera
            layoutConfig = Logic.checkLayout(layoutConfig, cameraList)
            AppActions.setIsNeedUpdateCamera(needUpdate)
        }
        console.log(JSON.stringify(layoutConfig))
        console.log("=================================checkLayoutConfig end")
    }

    function setRecommendResolution() {
        console.log("===============================setRecommendResolution start")
        var size = MultiCamera.getRecommendResolution(cameraList.length > 1 ? 2 : 1)
        var text = Logic.resolutionText(size)
        console.log("Set recommendResolution=" + text)
        recommendResolution = text
        outputResolutions = Logic.outputResolutions(text, T.auto)
        var entry = Logic.chooseResolution(layoutConfig ? layoutConfig.resolution : null, outputResolutions)
        if (entry)
            applyResolution(entry)
        console.log("===============================setRecommendResolution end")
    }

    function applyResolution(entry) {
        var outcome = Logic.applyResolution(cameraList, layoutConfig, entry)
        outcome.cameras.forEach(function(record) { AppActions.updateCameraConfig(record) })
        AppActions.setLayoutConfig(outcome.layout)
    }

    function replaceRecord(list, record) {
        var copy = Logic.clone(list) || []
        for (var i = 0; i < copy.length; ++i) {
            if (copy[i] && copy[i].id === record.id) {
                copy[i] = Logic.clone(record)
                return copy
            }
        }
        return null
    }

    // --- direct setters: action -> property ---
    readonly property var directSetters: ({
        "setIsShowTutorial": "isShowTutorial",
        "setIsNeedUpdateCamera": "isNeedUpdateCamera",
        "setBusyLoadingText": "busyLoadingText",
        "setUserSelectFolder": "userSelectFolder",
        "setSavePDFStatus": "savePDFStatus",
        "setSnapPhotoStatus": "snapPhotoStatus",
        "setIsStopAndDeleteRecord": "isStopAndDeleteRecord",
        "setLiveStatus": "liveStatus",
        "setLayoutSelectIndex": "layoutSelectIndex",
        "setEnv": "env",
        "setDevShowAutoFrame": "devShowAutoFrame",
        "setBackgroundData": "backgroundData",
        "setIsBackgroundModelReady": "isBackgroundModelReady",
        "setIsKeystoneModelReady": "isKeystoneModelReady",
        "setIsGlobalReady": "isGlobalReady",
        "setIsQmlDataReady": "isQmlDataReady",
        "setIsFaceDAReady": "isFaceDAReady",
        "setIsFaceSegReady": "isFaceSegReady",
        "setIsAlgoReady": "isAlgoReady",
        "setIsMixerRestore": "isMixerRestore",
        "setBorderlessSwitch": "borderlessSwitch",
        "setFlattenPopInfo": "flattenPopInfo",
        "setVideoSavePath": "videoSavePath",
        "setVideoTempSavePath": "videoTempSavePath",
        "setIsSaveRecord": "isSaveRecord",
        "setIsStopAllCamera": "isStopAllCamera",
        "setIsBRB": "isBRB",
        "setBRBImage": "brbImage",
        "setIsDraggingData": "isDraggingData",
        "setCameraShowSwitch": "cameraShowSwitch",
        "setIsFocusRightTabbar": "isFocusRightTabbar",
        "setIsShowMask": "isShowMask",
        "setNeedUpdateCameraResolution": "needUpdateCameraResolution",
        "setAFCompHeight": "afCompHeight",
        "setEnhanceCompHeight": "enhanceCompHeight",
        "setBackgroundCompHeignt": "backgroundCompHeignt",
        "setHasBattery": "hasBattery",
        "setIsPowerAC": "isPowerAC",
        "setBatteryUsage": "batteryUsage",
        "setAppVisible": "appVisible",
        "setFirstStartPrintLog": "firstStartPrintLog",
        "setQmlHasLoaded": "qmlHasLoaded",
        "setCurrentPageId": "curPageId",
        "setIsFirstStart": "isFirstStart",
        "setIsAutoLauncherWithSystemStartup": "isAutoLauncherWithSystemStartup",
        "setLayoutConfig": "layoutConfig",
        "setSidebarExpand": "isSidebarExpand",
        "setCacheCharacter": "cacheCharacter",
        "setBgData": "bgData",
        "setBgId": "bgId",
        "setCameraList": "cameraList"
    })

    Filter {
        types: Object.keys(store.directSetters)
        onDispatched: function(type, message) { store[store.directSetters[type]] = message }
    }
    Filter {
        type: ActionTypes.setAutoCameraList
        onDispatched: function(type, message) { cameraSettings.autoCameraList = message }
    }
    Filter {
        type: ActionTypes.setCurCameraId
        onDispatched: function(type, message) {
            console.log("==============Switch camera, set new cameraId=" + message)
            store.curCameraId = message
        }
    }
    Filter {
        type: ActionTypes.setSmallPreviewPositionRatio
        onDispatched: function(type, message) {
            pipPage.smallPreviewPositionRatio = message
            pipPage.sync()
        }
    }
    Filter {
        type: ActionTypes.setBusyLoading
        onDispatched: function(type, message) { store.showBusyLoading = Boolean(message && message.value) }
    }
    Filter {
        type: ActionTypes.setCanOpenCamera
        onDispatched: function(type, message) {
            console.log("=================================canOpenCamera:", message)
            store.canOpenCamera = message
            if (message)
                console.log("feature flags:", JSON.stringify(store.featureFlags))
        }
    }
    Filter {
        type: ActionTypes.setIsPluggingInAndOutCamera
        onDispatched: function(type, message) {
            console.log("setIsPluggingInAndOutCamera  ", message)
            store.isPluggingInAndOutCamera = message
        }
    }
    Filter {
        type: ActionTypes.setScreenSize
        onDispatched: function(type, message) {
            console.log("=================================setScreenSize ", message)
            store.screenSize = message
        }
    }
    Filter {
        type: ActionTypes.setFeatureFlags
        onDispatched: function(type, message) {
            store.featureFlags = message
            store.isFeatureFlagsReady = true
        }
    }
    Filter {
        type: ActionTypes.setRecordStatus
        onDispatched: function(type, message) {
            store.recordStatus = message
            store.applyRecordStatus(message)
        }
    }
    Filter {
        type: ActionTypes.setKeystoneType
        onDispatched: function(type, message) {
            try {
                if (!message || message.cameraId === undefined || message.type === undefined)
                    return
                var map = Logic.clone(store.keystoneType) || {}
                map[message.cameraId] = message.type
                store.keystoneType = map
            } catch (e) {
                // A map that cannot be copied stays as it is.
            }
        }
    }
    Filter {
        type: ActionTypes.setCameraKeystoneInfo
        onDispatched: function(type, message) {
            console.log("setCameraKeystoneInfo  " + JSON.stringify(message))
            if (!message)
                return
            var list = Logic.clone(store.cameraKeystoneInfos) || []
            var at = list.findIndex(function(info) { return info.configId === message.configId })
            if (at >= 0)
                list[at] = Logic.clone(message)
            else
                list.push(Logic.clone(message))
            store.cameraKeystoneInfos = list
        }
    }
    Filter {
        type: ActionTypes.removeCameraKeystoneInfo
        onDispatched: function(type, message) {
            if (!message)
                return
            var list = store.cameraKeystoneInfos || []
            var kept = list.filter(function(info) { return info.configId !== message })
            if (kept.length !== list.length)
                store.cameraKeystoneInfos = Logic.clone(kept)
        }
    }
    Filter {
        type: ActionTypes.updateCameraConfig
        onDispatched: function(type, message) {
            if (!message)
                return
            var cameras = store.replaceRecord(store.cameraList, message)
            if (cameras)
                store.cameraList = cameras
            var used = store.replaceRecord(store.allUsedCameraList, message)
            if (used)
                store.allUsedCameraList = used
        }
    }
    Filter {
        type: ActionTypes.setCameraNames
        onDispatched: function(type, message) { store.cameraNames = Logic.cameraNames(store.cameraList) }
    }
    Filter {
        type: ActionTypes.checkConfiguration
        onDispatched: function(type, message) { store.checkConfiguration(message || []) }
    }
    Filter {
        type: ActionTypes.setRecommendResolution
        onDispatched: function(type, message) { store.setRecommendResolution() }
    }
    Filter {
        type: ActionTypes.setCameraResolution
        onDispatched: function(type, message) {
            if (message)
                store.applyResolution(message)
        }
    }
    Filter {
        type: ActionTypes.checkBatteryUsage
        onDispatched: function(type, message) {
            var level = Logic.batteryUsage(store, message)
            if (level !== null)
                AppActions.setBatteryUsage(level)
        }
    }
}
