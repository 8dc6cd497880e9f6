import QtQuick
import QtTest
import QuickFlux 1.1
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// The canvas object: status machines of recording, stills, stop/start of all cameras and quit,
// driven through the store against the controller's stand-in.
TestCase {
    id: testCase
    name: "MyMultiCamera"

    readonly property var prefs: MainStore.appPrefs
    property var exits: []
    property var toasts: []

    FakeClock { id: clock }
    QtObject {
        id: fakeToast
        function show(text) { testCase.toasts = testCase.toasts.concat([text]) }
    }
    MyMultiCamera {
        id: multi
        timerComponent: clock.timerComponent
        toast: fakeToast
        exitApplication: function(code) { testCase.exits = testCase.exits.concat([code]) }
    }

    function init() {
        MultiCamera.reset()
        TQAnalytics.reset()
        exits = []
        toasts = []
        multi.canExit = true
        AppActions.setVideoTempSavePath("file:///tmp/run/2026-01-02 03-04-05_temp.mp4")
        AppActions.setVideoSavePath("file:///home/u/Videos/2026-01-02 03-04-05.mp4")
    }
    function cleanup() {
        if (multi.isRecord) {
            AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
            MultiCamera.recorderStopped()
        }
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
        AppActions.setIsStopAndDeleteRecord(false)
        clock.advance(2000)
        AppActions.setIsStopAllCamera(false)
        multi.isStopAllCamera = false
    }
    function callNames() { return MultiCamera.calls.map(function(c) { return c.name }) }
    function startRunning() {
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        MultiCamera.recorderStarted()
        compare(prefs.recordStatus, C.RECORD_STATUS.RECORDING)
        MultiCamera.reset()
    }

    function test_recordingRunsThroughItsStatuses() {
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        compare(MultiCamera.callsOf("startRecording")[0].args[0], prefs.videoTempSavePath)
        MultiCamera.recorderStarted()
        verify(multi.isRecord)
        compare(prefs.recordStatus, C.RECORD_STATUS.RECORDING)

        AppActions.setRecordStatus(C.RECORD_STATUS.PAUSING)
        compare(MultiCamera.callsOf("pauseRecording").length, 1)
        MultiCamera.recorderResumed()
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "a resumed signal while pausing is stale")
        MultiCamera.recorderPaused()
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSE)

        AppActions.setRecordStatus(C.RECORD_STATUS.RESUMING)
        compare(MultiCamera.callsOf("resumeRecording").length, 1)
        MultiCamera.recorderResumed()
        compare(prefs.recordStatus, C.RECORD_STATUS.RECORDING)

        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        var stop = MultiCamera.callsOf("stopRecording")
        compare(stop.length, 1)
        compare(stop[0].args, [prefs.videoSavePath, true, false])
        compare(TQAnalytics.eventNames(), ["RecordingStop"])
        MultiCamera.recorderStopped()
        verify(!multi.isRecord)
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        compare(exits, [], "no quit was waiting")
    }

    function test_recordingThatCannotStartReturnsToNone_data() {
        return [
            { tag: "refused by the call", refuse: true },
            { tag: "failed in the recorder", refuse: false }
        ]
    }
    function test_recordingThatCannotStartReturnsToNone(data) {
        MultiCamera.results = { startRecording: !data.refuse }
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        if (!data.refuse)
            MultiCamera.recorderStartFailed()
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        verify(!multi.isRecord)
        // Without a running recorder, pause and stop reach nothing.
        AppActions.setRecordStatus(C.RECORD_STATUS.PAUSING)
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        compare(callNames(), ["startRecording"])
    }

    function test_stopAndDeleteDiscardsOnceAndClearsTheFlag() {
        startRunning()
        multi.stopAndDeleteRecord()
        compare(MultiCamera.callsOf("stopRecording")[0].args, [prefs.videoSavePath, false, false])
        verify(!prefs.isStopAndDeleteRecord, "the next stop saves again")
        MultiCamera.recorderStopped()
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
    }

    function test_onlyTheConfirmedTargetIsReplaced_data() {
        return [
            { tag: "confirmed", confirmed: "file:///home/u/Videos/old.mp4", replace: true },
            { tag: "confirmed for another file", confirmed: "file:///home/u/Videos/other.mp4", replace: false },
            { tag: "not confirmed", confirmed: "", replace: false }
        ]
    }
    function test_onlyTheConfirmedTargetIsReplaced(data) {
        startRunning()
        multi.replaceConfirmedUrl = data.confirmed
        AppActions.setVideoSavePath("file:///home/u/Videos/old.mp4")
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        compare(MultiCamera.callsOf("stopRecording")[0].args, ["file:///home/u/Videos/old.mp4", true, data.replace])
        compare(multi.replaceConfirmedUrl, "", "a consent is used once")
    }

    function test_samePlacementIsSentOnce() {
        var camera = Qt.createQmlObject("import QtQuick; QtObject {}", testCase)
        multi.addCamera(camera, Qt.rect(0, 0, 640, 360), 1)
        multi.addCamera(camera, Qt.rect(0, 0, 640, 360), 1)
        compare(MultiCamera.callsOf("updateCamera").length, 1)
        multi.addCamera(camera, Qt.rect(0, 0, 640, 360), 2)
        multi.addCamera(camera, Qt.rect(10, 0, 640, 360), 2)
        compare(MultiCamera.callsOf("updateCamera").length, 3, "another order or rectangle is sent")
        multi.removeCamera(camera)
        compare(MultiCamera.callsOf("removeCamera").length, 1)
        multi.addCamera(camera, Qt.rect(10, 0, 640, 360), 2)
        compare(MultiCamera.callsOf("updateCamera").length, 4, "a removed camera is placed again")
        multi.setLayoutSize(1920, 1080)
        compare(MultiCamera.canvasResolution, Qt.size(1920, 1080))
        camera.destroy()
    }

    function test_burstOfStopStartAppliesFirstAtOnceAndLastAtExpiry() {
        MultiCamera.stopAllCamera()
        verify(prefs.isStopAllCamera, "the first request applies at once")
        verify(!prefs.cameraShowSwitch)
        clock.advance(100)
        MultiCamera.startAllCamera()
        MultiCamera.stopAllCamera()
        MultiCamera.startAllCamera()
        verify(prefs.isStopAllCamera, "requests inside the guard wait")
        clock.advance(400)
        verify(!prefs.isStopAllCamera, "the last request applies when the guard expires")
        verify(prefs.cameraShowSwitch)
        clock.advance(1000)
        verify(!prefs.isStopAllCamera)
        // After a quiet guard the next request applies at once again.
        MultiCamera.stopAllCamera()
        verify(prefs.isStopAllCamera)
    }

    function test_stopAllPausesRecordingAndStopsStream() {
        startRunning()
        AppActions.setLiveStatus(C.LIVE_STATUS.LIVING)
        MultiCamera.stopAllCamera()
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        compare(MultiCamera.callsOf("pauseRecording").length, 1)
        compare(prefs.liveStatus, C.LIVE_STATUS.STOPING)
        compare(MultiCamera.callsOf("stopLiveStream").length, 1)
        compare(TQAnalytics.eventNames(), ["LiveStreamingStop"])
    }

    // `starting`: the quit comes while the recorder is still starting (PREPARE), and this
    // signal of it follows.
    function test_quitWaitsForWhatRuns_data() {
        return [
            { tag: "idle", record: false, live: C.LIVE_STATUS.NONE, waits: false },
            { tag: "streaming", record: false, live: C.LIVE_STATUS.LIVING, waits: true },
            { tag: "recording", record: true, live: C.LIVE_STATUS.NONE, waits: true },
            { tag: "both", record: true, live: C.LIVE_STATUS.LIVING, waits: true },
            { tag: "recording starting, then started", record: true, starting: "recorderStarted",
              live: C.LIVE_STATUS.NONE, waits: true },
            { tag: "recording starting, then failed", record: true, starting: "recorderStartFailed",
              live: C.LIVE_STATUS.NONE, waits: true },
            { tag: "recording starting and streaming", record: true, starting: "recorderStarted",
              live: C.LIVE_STATUS.LIVING, waits: true }
        ]
    }
    function test_quitWaitsForWhatRuns(data) {
        if (data.starting)
            AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        else if (data.record)
            startRunning()
        AppActions.setLiveStatus(data.live)
        MultiCamera.quitRequest()
        compare(TQAnalytics.eventNames().indexOf("AppExit") >= 0, true)
        if (!data.waits) {
            compare(exits, [0])
            return
        }
        compare(exits, [])
        if (data.record)
            compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
        if (data.starting) {
            compare(MultiCamera.callsOf("stopRecording").length, 0, "nothing to stop before the recorder runs")
            MultiCamera[data.starting]()
        }
        var stopsRecorder = data.record && data.starting !== "recorderStartFailed"
        if (stopsRecorder) {
            compare(prefs.recordStatus, C.RECORD_STATUS.STOPING)
            compare(MultiCamera.callsOf("stopRecording").length, 1)
            compare(MultiCamera.callsOf("stopRecording")[0].args[1], true, "quitting keeps the recording")
        }
        if (data.live !== C.LIVE_STATUS.NONE) {
            compare(MultiCamera.callsOf("stopLiveStream").length, 1)
            MultiCamera.liveStreamStopped()
        }
        if (stopsRecorder) {
            compare(exits, [], "the recording still stops")
            MultiCamera.recorderStopped()
        }
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        verify(!multi.isRecord)
        compare(exits, [0])
    }

    // The window closed during the start (the root window asks for a stop that keeps the file).
    function test_aStartThatCompletesAfterAStopIsStoppedAtOnce() {
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        compare(MultiCamera.callsOf("stopRecording").length, 0)
        MultiCamera.recorderStarted()
        verify(multi.isRecord)
        compare(MultiCamera.callsOf("stopRecording").length, 1)
        compare(MultiCamera.callsOf("stopRecording")[0].args, [prefs.videoSavePath, true, false])
        compare(TQAnalytics.eventNames(), ["RecordingStop"])
        compare(prefs.recordStatus, C.RECORD_STATUS.STOPING, "the buttons wait for the stop")
        MultiCamera.recorderStopped()
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        verify(!multi.isRecord)
        compare(exits, [], "no quit was waiting")
    }

    // `reason`: what the controller says of the failed save ("" where the system gave none).
    function test_stillsAreWrittenAndFailuresShown_data() {
        return [
            { tag: "photo", pdf: false, written: true },
            { tag: "photo fails", pdf: false, written: false, reason: "", shown: T.stillSaveFailed },
            { tag: "photo on a full disk", pdf: false, written: false, reason: "No space left on device",
              shown: T.stillSaveFailedBecause.arg("No space left on device") },
            { tag: "pdf", pdf: true, written: true },
            { tag: "pdf fails", pdf: true, written: false, reason: "", shown: T.stillSaveFailed },
            { tag: "pdf too large", pdf: true, written: false, reason: "File too large",
              shown: T.stillSaveFailedBecause.arg("File too large") }
        ]
    }
    function test_stillsAreWrittenAndFailuresShown(data) {
        var method = data.pdf ? "captureToPDF" : "captureToPNG"
        var results = { lastStillFailure: data.reason }
        results[method] = data.written
        MultiCamera.results = results
        if (!data.written)
            ignoreWarning(data.shown)
        AppActions.setUserSelectFolder("file:///home/u/Pictures/shot")
        if (data.pdf) {
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.PREPARE)
            AppActions.setSavePDFStatus(C.SAVE_PDF_STATUS.SAVING)
        } else {
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.PREPARE)
            AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.SNAPPING)
        }
        compare(callNames(), [method, "captureRelease"])
        compare(MultiCamera.callsOf(method)[0].args[0], "file:///home/u/Pictures/shot")
        compare(prefs.snapPhotoStatus, C.SNAP_PHOTO_STATUS.NONE)
        compare(prefs.savePDFStatus, C.SAVE_PDF_STATUS.NONE)
        compare(toasts, data.written ? [] : [data.shown])
        if (data.reason)
            verify(toasts[0].indexOf(data.reason) > 0, "the reason is in the message")
    }

    // One message: the reason, then how long the saved part plays and where it lies, or that
    // nothing was recorded; a "%2" in the reason or the path stays as it is.
    function test_recorderFailureSaysWhyAndWhatWasKept_data() {
        return [
            { tag: "kept", reason: "No space left on device", saved: 39300, keptAt: "/home/u/Videos/50%2 off.mp4",
              shown: "The recording stopped: No space left on device. What was recorded until then (00:00:39) is saved as /home/u/Videos/50%2 off.mp4" },
            { tag: "an hour and more", reason: "File too large", saved: 3723999, keptAt: "/tmp/LumoraVideo-0/a_temp.mp4",
              shown: "The recording stopped: File too large. What was recorded until then (01:02:03) is saved as /tmp/LumoraVideo-0/a_temp.mp4" },
            { tag: "nothing", reason: "No space left on device", saved: 0, keptAt: "",
              shown: "The recording stopped: No space left on device. Nothing was recorded." }
        ]
    }
    function test_recorderFailureSaysWhyAndWhatWasKept(data) {
        ignoreWarning(data.shown)
        MultiCamera.recorderFailed(data.reason, data.saved, data.keptAt)
        compare(toasts, [data.shown])
    }

    // The message names where the recording is; a "%2" in a file name stays as it is.
    function test_aRecordingKeptElsewhereSaysWhere() {
        var shown = T.recordKeptElsewhere.replace("%3", "/home/u/Videos/2027-01-01 11-45-29.mp4")
                    .replace("%2", "Permission denied").replace("%1", "/m/50%2 off.mp4")
        ignoreWarning(shown)
        MultiCamera.recorderKeptElsewhere("/m/50%2 off.mp4", "Permission denied", "/home/u/Videos/2027-01-01 11-45-29.mp4")
        compare(toasts, [shown])
    }
}
