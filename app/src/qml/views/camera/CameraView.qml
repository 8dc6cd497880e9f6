import QtQuick
import AICamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/cameraLogic.js" as L
import "qrc:/src/qml/util/effectFailureLogic.js" as EF
import "qrc:/src/qml/util/failureNoticeLogic.js" as N

// One configured camera: its item, its status and when it must be open.
Item {
    id: view

    readonly property var prefs: MainStore.appPrefs
    property var cameraConfig: null
    readonly property string configId: cameraConfig ? cameraConfig.id : C.noneCameraID
    readonly property string cameraId: cameraConfig && cameraConfig.id !== C.noneCameraID && cameraConfig.camera
                                       ? (cameraConfig.camera.id || "") : ""
    readonly property string cameraName: cameraConfig && cameraConfig.camera ? (cameraConfig.camera.description || "") : ""
    property string cameraStatus: "init"
    property bool isSupportAntiFlicker: false
    property bool isSupportHardwareLowLight: false
    property bool isSupportMEP: false
    property int antiFlickerValue: 0
    property bool isNeedUpdateAntiFlicker: false
    property int retryCount: 0

    property alias cvcamera: camera
    property alias switches: camera.switches
    property alias ksInfo: camera.ksInfo
    function clearKSInfo() { camera.clearKSInfo() }

    function context() {
        var list = prefs.cameraList || []
        return {
            configId: configId,
            inList: list.some(function(c) { return c.id === view.configId }),
            canOpenCamera: prefs.canOpenCamera,
            isStopAllCamera: prefs.isStopAllCamera,
            curCameraId: prefs.curCameraId,
            curPageId: prefs.curPageId,
            layout: prefs.layoutConfig
        }
    }
    readonly property bool isNeedOpenCamera: {
        // Re-evaluated on every value the rule reads.
        void [prefs.cameraList, prefs.canOpenCamera, prefs.isStopAllCamera, prefs.curCameraId, prefs.curPageId,
              prefs.layoutConfig, configId]
        return L.mustOpen(context())
    }

    function askedSize() {
        var s = L.requestedSize(context())
        return Qt.size(s.width, s.height)
    }
    function showCamera() {
        L.showCamera(view, camera, L.mustOpen(context()), askedSize(), prefs.isBRB, prefs.isStopAllCamera)
    }
    function updateCameraResolution() {
        if (!L.mustOpen(context()))
            return false
        return L.updateCameraResolution(view, camera, askedSize(), prefs.isBRB)
    }
    function refreshCamera(autoRetry) { L.refreshCamera(view, camera, autoRetry === true) }

    function setAntiFlicker(value) {
        antiFlickerValue = value
        if (!isSupportAntiFlicker)
            return
        if (cameraStatus === "opened")
            isNeedUpdateAntiFlicker = !camera.setKSVideoProAmpValue(13, value)
        else
            isNeedUpdateAntiFlicker = true
    }
    function syncAntiFlicker(value) {
        if (value < 0)
            return
        if (value === 0)
            setAntiFlicker(1)
        else
            antiFlickerValue = value
    }
    function updateAntiFlicker() {
        if (isNeedUpdateAntiFlicker)
            setAntiFlicker(antiFlickerValue)
    }
    function addVideoSink(sink) {
        try { camera.addVideoSink(sink) } catch (e) { console.error("addVideoSink error:", e) }
    }
    function removeVideoSink(sink) {
        try { camera.removeVideoSink(sink) } catch (e) { console.error("removeVideoSink error:", e) }
    }

    function applyShowFlag() { camera.setCameraShow(prefs.cameraShowSwitch || prefs.borderlessSwitch) }

    function becameRunning(frame) {
        if (!L.onRunning(view, frame))
            return
        if (isSupportMEP)
            camera.switches = U.clone(U.getCameraConfig(configId).config)
        updateAntiFlicker()
    }

    // An effect of this camera that cannot start: its switches go off through the feature
    // layer and the user reads once why, in one notice with the other failures of that moment.
    property var failureNotice: null
    function tellFailure(sentence, kind) {
        if (failureNotice)
            failureNotice.add(sentence, kind)
    }
    function effectStartFailed(transform, missingArchives, unreadablePicture) {
        // The automatic camera chooses by the faces it finds: without them it gives up.
        if (transform === "FaceDetect" && typeof autoCameraComp !== "undefined" && autoCameraComp)
            tellFailure(autoCameraComp.memberCannotRun(camera, missingArchives), N.KIND.LAYOUT)
        var record = U.getCameraConfig(configId)
        var off = EF.featuresOff(transform, record ? record.config : null)
        if (off.names.length === 0)
            return
        var layer = typeof mainWindow !== "undefined" ? mainWindow.execLayer : null
        if (layer)
            layer.atom.exec(configId, off.changes)
        if (off.forgetKeystone)
            AppActions.removeCameraKeystoneInfo(configId)
        tellFailure(EF.failureSentence(off.names, missingArchives, unreadablePicture), N.KIND.EFFECT)
    }

    AICamera {
        id: camera
        onEffectStartFailed: function(transform, missingArchives, unreadablePicture) {
            view.effectStartFailed(transform, missingArchives, unreadablePicture)
        }
        onHardwareFunctionSpport: function(support) {
            view.isSupportMEP = !!support.mep
            view.isSupportAntiFlicker = support.antifliker > 0
            view.isSupportHardwareLowLight = !!support.nightMode
            if (view.isSupportAntiFlicker)
                view.syncAntiFlicker(support.antifliker)
            var record = U.getCameraConfig(view.configId)
            if (record) {
                record = U.clone(record)
                record.config = record.config || {}
                record.config.QuickBreak = 0
                record.config.KeystoneSwitch = 0
                record.config.KeystoneTransformSwitch = 0
                if (!view.isSupportMEP) {
                    record.config.AutoFramingMepOpened = 0
                    record.config.BlurMepOpened = 0
                    record.config.EyeContactSwitch = 0
                }
                AppActions.updateCameraConfig(record)
                camera.switches = record.config
            }
            view.cameraStatus = "closed"
            view.showCamera()
        }
        onCameraNotAvailable: L.onOpenFailed(view, camera)
        onCameraOpenFailed: L.onOpenFailed(view, camera)
        onCameraAvailable: view.becameRunning(false)
        onVideoFrameChanged: {
            view.becameRunning(true)
            AppActions.setFirstStartPrintLog(true)
        }
        onSizeChanged: function(size, fps) {
            if (size.width <= 0 || size.height <= 0)
                return
            var record = U.getCameraConfig(view.configId)
            if (!record)
                return
            record = U.clone(record)
            record.camera.realOpenResolution = size.width + "x" + size.height
            AppActions.updateCameraConfig(record)
        }
    }

    Connections {
        target: view.prefs
        function onCurCameraIdChanged() { view.showCamera() }
        function onCurPageIdChanged() { view.showCamera() }
        function onIsStopAllCameraChanged() { view.showCamera() }
        function onCameraShowSwitchChanged() { view.applyShowFlag() }
        function onBorderlessSwitchChanged() { view.applyShowFlag() }
    }

    Component.onCompleted: {
        applyShowFlag()
        if (cameraId !== "")
            camera.deviceId = cameraId
    }
    onCameraIdChanged: {
        if (cameraId !== "")
            camera.deviceId = cameraId
    }
    Component.onDestruction: {
        // The automatic camera must not keep choosing a camera that is gone.
        if (typeof autoCameraComp !== "undefined" && autoCameraComp)
            autoCameraComp.removeAICamera(camera)
        camera.clearVideoSink()
        camera.deviceId = ""
    }
}
