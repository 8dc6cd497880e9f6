import QtQuick
import FirstLaunchHandler 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/util/startupLogic.js" as S

// Prepares the AI models behind the busy indicator: the global and algorithm set-up once the
// feature flags are known, the model caches in turn on a first start, and later a cache that
// a switch needs before the switch goes on.
QtObject {
    id: manager

    readonly property string tag: "AIModelCacheManager"
    readonly property var prefs: MainStore.appPrefs
    // True until the start-up chain has ended; afterwards ready signals serve deferred switches.
    property bool isInitData: true
    property var backgroundFunc: null
    property var keystoneFunc: null
    property var faceSegFunc: null
    property var faceDAFunc: null

    function dispatchReady(kind, value) { AppActions[S.READY_ACTION[kind]](value) }

    function showLoading(text) {
        AppActions.setBusyLoading(true)
        AppActions.setBusyLoadingText(text)
    }
    function hideLoading() {
        AppActions.setBusyLoading(false)
        AppActions.setBusyLoadingText("")
    }

    function checkAlgoData() {
        dispatchReady(S.KIND.Global, FirstLaunchHandler.initialize(S.KIND.Global))
        var algoReady = FirstLaunchHandler.initialize(S.KIND.Algo)
        dispatchReady(S.KIND.Algo, algoReady)
        if (algoReady)
            createCache()
    }

    // The start-up chain: on a first start each cache in turn, the next one as soon as the
    // last is ready; on later starts nothing is prepared up front.
    function createCache() {
        if (!isInitData)
            return
        if (!prefs.isFirstStart) {
            console.log(tag, "exit initialization ai model")
            isInitData = false
            if (prefs.canOpenCamera)
                hideLoading()
            return
        }
        for (;;) {
            var kind = S.nextCacheKind(prefs)
            if (kind < 0)
                break
            var ready = FirstLaunchHandler.initialize(kind)
            dispatchReady(kind, ready)
            if (!ready)
                return // goes on from the kind's ready signal
        }
        console.log(tag, "Initialize all ai models")
        isInitData = false
        hideLoading()
    }

    function takePending(kind) {
        var func = null
        if (kind === S.KIND.Background) {
            func = backgroundFunc
            backgroundFunc = null
        } else if (kind === S.KIND.Keystone) {
            func = keystoneFunc
            keystoneFunc = null
        } else if (kind === S.KIND.FaceSeg) {
            func = faceSegFunc
            faceSegFunc = null
        } else if (kind === S.KIND.FaceDA) {
            func = faceDAFunc
            faceDAFunc = null
        }
        return func
    }
    function runPending(kind, func) {
        if (!func)
            return
        if (kind !== S.KIND.Background) {
            func()
            return
        }
        var data = prefs.backgroundData
        if (!data)
            return
        AppActions.setBackgroundData(null)
        func(data.bgIdx, data.bgImg)
    }
    function onKindReady(kind, signalName) {
        console.log(S.readyLogText(signalName))
        dispatchReady(kind, true)
        if (kind === S.KIND.Global)
            return
        if (kind === S.KIND.Algo || isInitData) {
            createCache()
            return
        }
        hideLoading()
        runPending(kind, takePending(kind))
    }

    function checkCache(kind, func) {
        if (kind === S.KIND.Background)
            backgroundFunc = func
        else if (kind === S.KIND.Keystone)
            keystoneFunc = func
        else if (kind === S.KIND.FaceSeg)
            faceSegFunc = func
        else if (kind === S.KIND.FaceDA)
            faceDAFunc = func
        var ready = FirstLaunchHandler.initialize(kind)
        dispatchReady(kind, ready)
        if (ready)
            runPending(kind, takePending(kind))
        else
            showLoading("")
    }
    function checkFaceDACache(func) { checkCache(S.KIND.FaceDA, func) }
    function checkBackgroundCache(func) { checkCache(S.KIND.Background, func) }
    function checkFaceSegCache(func) { checkCache(S.KIND.FaceSeg, func) }
    function checkKeystoneCache(func) { checkCache(S.KIND.Keystone, func) }

    function addAutoLauncherWithStartup() { return FirstLaunchHandler.addAutoLauncherWithStartup() }
    function removeAutoLauncherWithStartup() { return FirstLaunchHandler.removeAutoLauncherWithStartup() }

    property Connections handlerConnections: Connections {
        target: FirstLaunchHandler
        function onGlobalReady() { manager.onKindReady(S.KIND.Global, "globalReady") }
        function onAlgoReady() { manager.onKindReady(S.KIND.Algo, "algoReady") }
        function onBackgroundReady() { manager.onKindReady(S.KIND.Background, "backgroundReady") }
        function onFaceDAReady() { manager.onKindReady(S.KIND.FaceDA, "faceDAReady") }
        function onFaceSegReady() { manager.onKindReady(S.KIND.FaceSeg, "faceSegReady") }
        function onKeystoneReady() { manager.onKindReady(S.KIND.Keystone, "keystoneReady") }
    }
}
