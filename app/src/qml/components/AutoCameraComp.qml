import QtQuick
import AutoCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/effectFailureLogic.js" as EF
import "qrc:/src/qml/util/studioLogic.js" as S
import "qrc:/src/qml/util/cameraLogic.js" as CL

// Owner of the automatic camera: runs its selection while the Auto layout is shown on the
// studio page, feeds it the layout's cameras and places it on the canvas.
Item {
    id: comp

    readonly property var prefs: MainStore.appPrefs
    property bool opened: false
    // What the last layout change left, taken once at creation: a binding to the store would
    // follow the change before the handler below compares against it.
    property var previousSources: []
    property var previousType: 0
    // The layout shown before Auto, to return to when the automatic camera cannot run.
    property var typeBeforeAuto: 0
    // One message per opening: both cameras report their face detector.
    property bool failureTold: false
    property var videoSinks: []
    readonly property alias autoCamera: autoCam
    readonly property bool active: isActive()

    // Handlers of the store's changes ask here: the binding above may not have seen them yet.
    function isActive() { return S.autoActive(prefs.curPageId, C.studioID, prefs.layoutConfig) }

    function sourceIds() {
        var layout = prefs.layoutConfig
        return [0, 1].filter(function(i) { return S.sourceHasCamera(layout, i) })
                     .map(function(i) { return layout.sourceList[i].configId })
    }
    function evaluate() {
        if (!prefs.canOpenCamera)
            return
        var step = S.autoActivation(isActive(), opened)
        if (step === "close") {
            opened = false
            autoCam.closeAutoCamera()
            removeCamera4MultiCam()
            autoCam.clearAICamera()
        } else if (step === "open") {
            // The choice needs the face detector; a missing model is prepared first.
            if (!prefs.isFaceDAReady)
                aiModelCacheManager.checkFaceDACache(openIfStillActive)
            else
                openAutoCamera()
        }
    }
    // The model may take a while: the user can have left the Auto layout or the page meanwhile.
    function openIfStillActive() {
        if (prefs.canOpenCamera && S.autoActivation(isActive(), opened) === "open")
            openAutoCamera()
    }
    function openAutoCamera() {
        failureTold = false
        addAllCamera()
        autoCam.openAutoCamera()
        opened = true
        placeTimer.restart()
    }
    function addAllCamera() {
        autoCam.clearAICamera()
        sourceIds().forEach(function(id) {
            addAICameraById(id)
            // A corrected picture would make the choice between the cameras uneven.
            AppActions.removeCameraKeystoneInfo(id)
            exec.keystone.close(id)
        })
    }
    function removeAllCamera() { autoCam.clearAICamera() }
    // A member camera's face detector cannot start, so the automatic camera cannot choose: the
    // layout shown before returns. Returns the sentence that tells the user why, to be told with
    // the other failures of that moment; "" when this opening told it already or `item` is no
    // member.
    function memberCannotRun(item, missingArchives) {
        if (!opened || failureTold || !item)
            return ""
        var member = sourceIds().some(function(id) { return cameraItemOf(id) === item })
        if (!member)
            return ""
        failureTold = true
        var next = S.layoutAfterAutoFailure(prefs.layoutConfig, typeBeforeAuto)
        if (next) {
            AppActions.setLayoutConfig(next)
            AppActions.setIsNeedUpdateCamera(true)
            AppActions.checkBatteryUsage(null)
        }
        return EF.failureSentence([T.layoutGuideAuto2], missingArchives, "")
    }
    function cameraItemOf(configId) {
        var view = cameraInstanceList.getCameraInstance(configId)
        return view ? view.cvcamera : null
    }
    function addAICameraById(configId) { addAICamera(cameraItemOf(configId)) }
    function removeAICameraById(configId) { removeAICamera(cameraItemOf(configId)) }
    function addAICamera(item) { if (item) autoCam.addAICamera(item) }
    function removeAICamera(item) { if (item) autoCam.removeAICamera(item) }
    function addVideoSink(sink) {
        if (!sink || videoSinks.indexOf(sink) >= 0)
            return
        videoSinks = videoSinks.concat([sink])
        autoCam.addVideoSink(sink)
    }
    function removeVideoSink(sink) {
        if (videoSinks.indexOf(sink) < 0)
            return
        videoSinks = videoSinks.filter(function(s) { return s !== sink })
        autoCam.removeVideoSink(sink)
    }
    function addCamera4MultiCam() {
        if (!isActive() || !prefs.layoutConfig)
            return
        var r = S.autoCanvasRect(prefs.layoutConfig, CL.layoutResolution(prefs.layoutConfig))
        multiCamera.addCamera(autoCam, Qt.rect(r.x, r.y, r.width, r.height), 1)
    }
    function removeCamera4MultiCam() {
        placeTimer.stop()
        multiCamera.removeCamera(autoCam)
    }
    function resetCamera4MultiCam() {
        removeCamera4MultiCam()
        placeTimer.restart()
    }

    Connections {
        target: comp.prefs
        function onCanOpenCameraChanged() { comp.evaluate() }
        function onCurPageIdChanged() { comp.evaluate() }
        function onLayoutConfigChanged() {
            var layout = comp.prefs.layoutConfig
            var list = (layout && layout.sourceList) || []
            var type = layout ? layout.type : 0
            var typeChanged = type !== comp.previousType
            if (typeChanged && type === S.LAYOUT.AUTO_SCREEN)
                comp.typeBeforeAuto = comp.previousType
            comp.previousType = type
            if (typeChanged) {
                comp.evaluate()
            } else if (comp.opened && comp.isActive() && S.autoSourcesChanged(comp.previousSources, list)) {
                comp.addAllCamera()
            }
            comp.previousSources = S.clone(list)
        }
    }

    AutoCamera {
        id: autoCam
        size: {
            var s = S.autoCameraSize(comp.prefs.canOpenCamera, comp.prefs.layoutConfig)
            return Qt.size(s.width, s.height)
        }
    }
    Timer {
        id: placeTimer
        interval: 300
        onTriggered: comp.addCamera4MultiCam()
    }
    Component.onCompleted: {
        var layout = prefs.layoutConfig
        previousSources = S.clone((layout && layout.sourceList) || [])
        previousType = layout ? layout.type : 0
    }
    Component.onDestruction: {
        videoSinks.forEach(function(s) { autoCam.removeVideoSink(s) })
    }
}
