import QtQuick
import QtTest
import QuickFlux 1.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/stores"
import "qrc:/src/qml/middlewares"

TestCase {
    name: "Actions"

    readonly property var actionNames: [
        "dataLoaded",
        "setBusyLoading",
        "showDialog",
        "checkCameraConfigs",
        "checkCameraDevices",
        "addNewCameraConfig",
        "deleteCameraConfig",
        "updateCameraConfig",
        "updateConfigInfo",
        "setCanOpenCamera",
        "checkLayoutConfig",
        "setSavePDFStatus",
        "setSnapPhotoStatus",
        "setRecordStatus",
        "setLiveStatus",
        "setLayoutSelectIndex",
        "setLayoutConfig",
        "setEnv",
        "checkDeveloperConfig",
        "setDeveloperConfig",
        "setIsBackgroundModelReady",
        "setIsKeystoneModelReady",
        "setIsMixerRestore",
        "setBorderlessSwitch",
        "setSmallPreviewPositionRatio",
        "setUserSelectFolder",
        "setRecommendResolution",
        "setBusyLoadingText",
        "setRecordingTimeSwitch",
        "setCacheCharacter",
        "setFlattenPopInfo",
        "setVideoSavePath",
        "setVideoTempSavePath",
        "setBgData",
        "checkTQDisplayCamera",
        "checkConfiguration",
        "setCameraList",
        "setCameraNames",
        "setCurCameraId",
        "setIsStopAllCamera",
        "setIsBRB",
        "setBRBImage",
        "setIsPluggingInAndOutCamera",
        "setIsNeedUpdateCamera",
        "setScreenSize",
        "setCameraKeystoneInfo",
        "removeCameraKeystoneInfo",
        "setAutoCameraList",
        "setIsDraggingData",
        "setKeystoneType",
        "setSidebarExpand",
        "setCameraShowSwitch",
        "setIsFocusRightTabbar",
        "setIsShowMask",
        "setIsSaveRecord",
        "setDevShowAutoFrame",
        "setIsStopAndDeleteRecord",
        "setCameraResolution",
        "setNeedUpdateCameraResolution",
        "setBackgroundData",
        "setIsGlobalReady",
        "setIsQmlDataReady",
        "setIsFaceDAReady",
        "setIsFaceSegReady",
        "setAFCompHeight",
        "setEnhanceCompHeight",
        "setBackgroundCompHeignt",
        "setHasBattery",
        "setIsPowerAC",
        "setBatteryUsage",
        "checkBatteryUsage",
        "setFeatureFlags",
        "setIsFirstStart",
        "setIsShowTutorial",
        "setIsAutoLauncherWithSystemStartup",
        "setBgId",
        "setAppVisible",
        "setCurrentPageId",
        "setFirstStartPrintLog",
        "setQmlHasLoaded",
        "setIsAlgoReady"
    ]
    readonly property var creatorsWithoutArgument: ["checkCameraConfigs", "addNewCameraConfig", "checkLayoutConfig",
                                                    "checkDeveloperConfig", "setRecommendResolution"]

    property var delivered: []
    property var storeSaw: []
    property var dialogs: []

    MiddlewareList {
        applyTarget: AppActions
        DialogMiddleware {
            id: dialogMiddleware
            onDialogRequested: function(request, parentView) { dialogs.push(request) }
        }
    }

    function initTestCase() {
        // What the application store sees.
        MainStore.appPrefs.dispatched.connect(function(type) { storeSaw.push(type) })
        AppDispatcher.addListener(function(type, message) { delivered.push({ type: type, message: message }) })
    }
    function init() {
        delivered = []
        storeSaw = []
        dialogs = []
    }

    function test_everyKeyHoldsItsOwnName() {
        compare(actionNames.length, 81)
        actionNames.forEach(function(name) { compare(ActionTypes[name], name, name) })
    }

    function test_everyActionHasACreatorOfItsName() {
        actionNames.forEach(function(name) {
            compare(typeof AppActions[name], "function", name)
        })
    }

    function test_messagesArriveAsTheCreatorSendsThem() {
        AppActions.setBusyLoading(true)
        AppActions.setIsBRB(true)
        AppActions.setSmallPreviewPositionRatio([0.3, 0.4])
        AppActions.setKeystoneType({ cameraId: "cam", type: 2 })
        compare(delivered.length, 4)
        compare(delivered[0].type, "setBusyLoading")
        compare(JSON.stringify(delivered[0].message), JSON.stringify({ value: true }))
        verify(MainStore.appPrefs.showBusyLoading)
        compare(delivered[1].message, true)
        compare(delivered[2].message, [0.3, 0.4])
        compare(delivered[3].message.type, 2)
        AppActions.setBusyLoading(false)
        verify(!MainStore.appPrefs.showBusyLoading)
    }

    function test_creatorsWithoutArgumentSendTheEmptyString() {
        creatorsWithoutArgument.forEach(function(name) {
            delivered = []
            AppActions[name]()
            // Follow-up actions of the store come after the creator's own.
            compare(delivered[0].type, name)
            compare(delivered[0].message, "", name)
        })
    }

    function test_dataLoadedIsASignalDispatchedUnderItsName() {
        AppActions.dataLoaded()
        compare(delivered.length, 1)
        compare(delivered[0].type, "dataLoaded")
    }

    function test_showDialogStopsAtTheDialogMiddleware() {
        AppActions.showDialog({ title: "Attention" })
        compare(dialogs.length, 1)
        compare(dialogs[0].title, "Attention")
        compare(delivered.length, 0)
        compare(storeSaw.indexOf("showDialog"), -1)
        AppActions.setIsBRB(false)
        compare(storeSaw, ["setIsBRB"])
        verify(!MainStore.appPrefs.isBRB)
    }

    function test_unhandledKeysAreDispatchedWithoutError() {
        AppActions.checkTQDisplayCamera([{ id: "x" }])
        AppActions.setDeveloperConfig(1)
        AppActions.deleteCameraConfig({ id: "x" })
        compare(storeSaw, ["checkTQDisplayCamera", "setDeveloperConfig", "deleteCameraConfig"])
    }
}
