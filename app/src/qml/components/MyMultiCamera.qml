import QtQuick
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "../actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/shareLogic.js" as S

// The page side of the multi-camera canvas: turns the store's capture, recording and live
// statuses into calls of the controller, places the tiles' cameras on the canvas, and
// answers the controller's signals.
QtObject {
    id: multiCamera

    property var instance: MultiCamera
    readonly property var prefs: MainStore.appPrefs
    // A recording runs in the recorder (between its started and stopped signals).
    property bool isRecord: false
    // False while a quit request waits for a recording or stream to end.
    property bool canExit: true
    // The last stop/start-all request.
    property bool isStopAllCamera: false
    // Where failures are shown; the root window gives its toast.
    property var toast: null
    // The root window, shown again on the controller's request.
    property var window: null
    // The dialog manager, whose stop and cancel questions a recording that ended by itself
    // leaves without a subject.
    property var dialogs: null
    // Tests give a fake clock's timers and their own exit.
    property Component timerComponent: Component { Timer {} }
    property var exitApplication: function(code) { Qt.exit(code) }
    // The save-as target the user agreed to replace; any other existing file is kept.
    property string replaceConfirmedUrl: ""
    // Camera item -> the text of the last rectangle and order sent for it.
    property var placements: new Map()
    property QtObject guardTimer: null

    function addCamera(camera, rect, z) {
        if (!camera)
            return
        var text = S.placementText(rect, z)
        if (placements.get(camera) === text)
            return
        placements.set(camera, text)
        instance.updateCamera(camera, rect, z)
    }
    function removeCamera(camera) {
        if (!camera)
            return
        instance.removeCamera(camera)
        placements.delete(camera)
    }
    function setLayoutSize(width, height) {
        instance.canvasResolution = Qt.size(width, height)
    }
    function stopAndDeleteRecord() {
        AppActions.setIsStopAndDeleteRecord(true)
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
    }
    function startAllCamera() { requestAllCameras(false) }
    function stopAllCamera() { requestAllCameras(true) }

    function collect(eventType) {
        TQAnalytics.collectEvent(eventType)
    }
    function showFailure(text) {
        console.warn(text)
        if (toast)
            toast.show(text, null, true)
    }
    function stopStream() {
        AppActions.setLiveStatus(C.LIVE_STATUS.STOPING)
        instance.stopLiveStream()
        collect(C.ANALYTICS_TYPE.LiveStreamingStop)
    }
    function exitIfWaiting() {
        if (S.shouldExitNow(canExit, prefs.recordStatus, prefs.liveStatus, C.RECORD_STATUS, C.LIVE_STATUS))
            exitApplication(0)
    }

    // --- recording ---
    function onRecordStatus(status) {
        switch (S.recordCommand(status, isRecord, prefs.isStopAndDeleteRecord, C.RECORD_STATUS)) {
        case "start":
            if (!instance.startRecording(prefs.videoTempSavePath))
                AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
            break
        case "pause":
            instance.pauseRecording()
            break
        case "resume":
            instance.resumeRecording()
            break
        case "stopAndDelete":
            replaceConfirmedUrl = ""
            instance.stopRecording(prefs.videoSavePath, false, false)
            AppActions.setIsStopAndDeleteRecord(false)
            collect(C.ANALYTICS_TYPE.RecordingStop)
            break
        case "stop":
            var replace = replaceConfirmedUrl !== "" && replaceConfirmedUrl === String(prefs.videoSavePath)
            replaceConfirmedUrl = ""
            instance.stopRecording(prefs.videoSavePath, true, replace)
            collect(C.ANALYTICS_TYPE.RecordingStop)
            break
        }
    }
    function onRecorderSignal(name) {
        var lateStart = S.isLateStart(name, prefs.recordStatus, C.RECORD_STATUS)
        if (name === "recorderStarted" && (prefs.recordStatus === C.RECORD_STATUS.PREPARE || lateStart))
            isRecord = true
        if (name === "recorderStartFailed" || name === "recorderStopped")
            isRecord = false
        if (lateStart) {
            onRecordStatus(C.RECORD_STATUS.STOPING)
            return
        }
        var next = S.recordStatusAfter(name, prefs.recordStatus, C.RECORD_STATUS)
        if (next !== 0)
            AppActions.setRecordStatus(next)
        // A quit may wait for a start that then failed as well as for a stop.
        if (name === "recorderStopped" || name === "recorderStartFailed")
            exitIfWaiting()
    }

    // A question about stopping or deleting the recording could still be open: its answer
    // would start a stop that no recorder answers.
    function recorderEndedOnItsOwn() {
        if (dialogs && prefs.recordStatus !== C.RECORD_STATUS.STOPING)
            dialogs.closeSaveVideoDialog()
    }

    // --- stills ---
    function onSnapPhotoStatus(status) {
        if (status !== C.SNAP_PHOTO_STATUS.SNAPPING || !prefs.userSelectFolder)
            return
        var written = instance.captureToPNG(prefs.userSelectFolder)
        AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.NONE)
        instance.captureRelease()
        if (!written)
            showFailure(stillFailureText())
    }
    function onSavePDFStatus(status) {
        if (status !== C.SAVE_PDF_STATUS.SAVING)
            return
        var written = instance.captureToPDF(prefs.userSelectFolder)
        AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.NONE)
        instance.captureRelease()
        if (!written)
            showFailure(stillFailureText())
    }
    // The controller's reason for the failed save, where the system gave one.
    function stillFailureText() {
        var reason = instance.lastStillFailure
        return reason ? T.stillSaveFailedBecause.arg(reason) : T.stillSaveFailed
    }

    // --- stop and start all cameras, at most one change per 500 ms ---
    function requestAllCameras(stop) {
        isStopAllCamera = stop
        if (!guardTimer) {
            guardTimer = timerComponent.createObject(multiCamera, { interval: 500, repeat: false })
            guardTimer.triggered.connect(guardExpired)
        }
        if (guardTimer.running)
            return
        guardTimer.start()
        applyAllCameras(stop)
    }
    function guardExpired() {
        if (prefs.isStopAllCamera === isStopAllCamera)
            return
        guardTimer.restart()
        applyAllCameras(isStopAllCamera)
    }
    function applyAllCameras(stop) {
        if (!stop) {
            AppActions.setCameraShowSwitch(true)
            AppActions.setIsStopAllCamera(false)
            return
        }
        var plan = S.stopAllPlan(prefs.recordStatus, prefs.liveStatus, C.RECORD_STATUS, C.LIVE_STATUS)
        if (plan.pauseRecord)
            AppActions.setRecordStatus(C.RECORD_STATUS.PAUSING)
        if (plan.stopStream)
            stopStream()
        AppActions.setCameraShowSwitch(false)
        AppActions.setIsStopAllCamera(true)
    }

    // --- quit ---
    function quit() {
        console.log("quit with record status " + prefs.recordStatus + ", live status " + prefs.liveStatus)
        var plan = S.quitPlan(prefs.recordStatus, prefs.liveStatus, C.RECORD_STATUS, C.LIVE_STATUS)
        if (plan.stopStream)
            stopStream()
        // A quit keeps what was recorded, as closing the window does.
        if (plan.stopRecord)
            AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        canExit = plan.canExit
        collect(C.ANALYTICS_TYPE.AppExit)
        if (canExit)
            exitApplication(0)
    }

    property list<QtObject> connections: [
        Connections {
            target: multiCamera.prefs
            function onRecordStatusChanged() { multiCamera.onRecordStatus(multiCamera.prefs.recordStatus) }
            function onSnapPhotoStatusChanged() { multiCamera.onSnapPhotoStatus(multiCamera.prefs.snapPhotoStatus) }
            function onSavePDFStatusChanged() { multiCamera.onSavePDFStatus(multiCamera.prefs.savePDFStatus) }
        },
        Connections {
            target: multiCamera.instance
            function onRecorderStarted() { multiCamera.onRecorderSignal("recorderStarted") }
            function onRecorderStartFailed() { multiCamera.onRecorderSignal("recorderStartFailed") }
            function onRecorderPaused() { multiCamera.onRecorderSignal("recorderPaused") }
            function onRecorderResumed() { multiCamera.onRecorderSignal("recorderResumed") }
            function onRecorderStopped() { multiCamera.onRecorderSignal("recorderStopped") }
            function onRecorderFailed(reason, savedMilliseconds, keptAt) {
                multiCamera.recorderEndedOnItsOwn()
                multiCamera.showFailure(S.recordFailureText(reason, savedMilliseconds, keptAt,
                                                            T.recordStoppedAndKept, T.recordStoppedEmpty))
            }
            function onRecorderKeptElsewhere(wanted, reason, keptAt) {
                multiCamera.showFailure(S.fillIn(T.recordKeptElsewhere, [wanted, reason, keptAt]))
            }
            function onLiveStreamStarted() { AppActions.setLiveStatus(C.LIVE_STATUS.LIVING) }
            function onLiveStreamStopped() {
                AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
                multiCamera.exitIfWaiting()
            }
            function onStopAllCamera() { multiCamera.stopAllCamera() }
            function onStartAllCamera() { multiCamera.startAllCamera() }
            function onQuitRequest() { multiCamera.quit() }
            function onLiveStreamFailed(reason) { multiCamera.showFailure(T.liveStreamFailed.arg(reason)) }
            function onShowWindow() {
                if (multiCamera.window)
                    multiCamera.window.showWindow()
            }
        }
    ]
}
