pragma Singleton
import QtQuick
import NativeRules 1.0

// Test stand-in of the multi-camera singleton: records every call, answers from
// `results` (keyed by method name) or, where the program has a rule of its own, by that
// rule in C++, and lets a test emit the singleton's signals itself. A still capture answered
// false takes `results.lastStillFailure` as its reason, as the controller sets its property
// during the call.
QtObject {
    property var calls: []
    property var results: ({})
    property size recommendResolution: Qt.size(1280, 720)
    property size canvasResolution: Qt.size(1280, 720)
    property string lastStillFailure: ""

    signal startAllCamera
    signal stopAllCamera
    signal quitRequest
    signal showWindow
    signal brbModeStart
    signal brbModeStop
    signal recorderStarted
    signal recorderStartFailed
    signal recorderPaused
    signal recorderResumed
    signal recorderStopped
    signal liveStreamStarted
    signal liveStreamStartFailed
    signal liveStreamStopped
    signal recorderFailed(string reason, real savedMilliseconds, string keptAt)
    signal recorderKeptElsewhere(string wanted, string reason, string keptAt)
    signal liveStreamFailed(string reason)

    function record(name, args, fallback) {
        calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }])
        return results.hasOwnProperty(name) ? results[name] : fallback
    }
    function reset() { calls = []; results = ({}); recommendResolution = Qt.size(1280, 720); lastStillFailure = "" }
    function saveStill(name, args) {
        var written = record(name, args, true)
        lastStillFailure = written ? "" : (results.lastStillFailure || "")
        return written
    }
    function callsOf(name) { return calls.filter(function(c) { return c.name === name }) }

    function getRecommendResolution(openCameras) { return record("getRecommendResolution", arguments, recommendResolution) }
    function startMultiCamera(active) { record("startMultiCamera", arguments) }
    function suspendCameras() { record("suspendCameras", arguments) }
    function resumeCameras() { record("resumeCameras", arguments) }
    function setMultiCameraState(active) { record("setMultiCameraState", arguments) }
    function updateCamera(camera, rect, order) { record("updateCamera", arguments) }
    function removeCamera(camera) { record("removeCamera", arguments) }
    function startBRBmode() { record("startBRBmode", arguments) }
    function stopBRBmode() { record("stopBRBmode", arguments) }
    function capture() { return record("capture", arguments, true) }
    function videosFolder() { return record("videosFolder", arguments, "file:///home/user/Videos") }
    function picturesFolder() { return record("picturesFolder", arguments, "file:///home/user/Pictures") }
    function captureRelease() { record("captureRelease", arguments) }
    function checkUrl(url) { return record("checkUrl", arguments, true) }
    function captureToPNG(url) { return saveStill("captureToPNG", arguments) }
    function captureToPDF(url) { return saveStill("captureToPDF", arguments) }
    function startRecording(url) { return record("startRecording", arguments, true) }
    function pauseRecording() { record("pauseRecording", arguments) }
    function resumeRecording() { record("resumeRecording", arguments) }
    function stopRecording(url, save, replace) { record("stopRecording", arguments) }
    function recordingTempFolder() { return record("recordingTempFolder", arguments, "file:///tmp/LumoraVideo-test") }
    function fileExists(url) { return record("fileExists", arguments, false) }
    function canonicalStreamAddress(text) {
        return record("canonicalStreamAddress", arguments, NativeRules.canonicalStreamAddress(text))
    }
    function startLiveStream(size, address) { return record("startLiveStream", arguments, true) }
    function stopLiveStream() { record("stopLiveStream", arguments) }
}
