.pragma library
// Rules of recording, live streaming, stills and canvas placement as plain functions, so the
// status machines are tested without a window or a recorder.

// The recorder call a new record status asks for: "start", "pause", "resume", "stop",
// "stopAndDelete" or "" (nothing to do). `isRecord` says whether the recorder runs.
function recordCommand(status, isRecord, isStopAndDelete, RECORD_STATUS) {
    if (status === RECORD_STATUS.PREPARE)
        return isRecord ? "" : "start"
    if (!isRecord)
        return ""
    if (status === RECORD_STATUS.PAUSING)
        return "pause"
    if (status === RECORD_STATUS.RESUMING)
        return "resume"
    if (status === RECORD_STATUS.STOPING)
        return isStopAndDelete ? "stopAndDelete" : "stop"
    return ""
}

// The status a recorder signal moves the recording to, or 0 when the signal is stale.
function recordStatusAfter(signalName, status, RECORD_STATUS) {
    if (signalName === "recorderStarted")
        return status === RECORD_STATUS.PREPARE ? RECORD_STATUS.RECORDING : 0
    if (signalName === "recorderStartFailed" || signalName === "recorderStopped")
        return RECORD_STATUS.NONE
    if (signalName === "recorderPaused")
        return status === RECORD_STATUS.PAUSING ? RECORD_STATUS.PAUSE : 0
    if (signalName === "recorderResumed")
        return status === RECORD_STATUS.RESUMING ? RECORD_STATUS.RECORDING : 0
    return 0
}

// A start the recorder finished after a stop was asked for (window closed, quit): the
// recording it began is stopped at once, like any other.
function isLateStart(signalName, status, RECORD_STATUS) {
    return signalName === "recorderStarted" && status === RECORD_STATUS.STOPING
}

// A recording between start and stop: closing or quitting must end it first.
function isRecordingRunning(status, RECORD_STATUS) {
    return status === RECORD_STATUS.PREPARE || status === RECORD_STATUS.RECORDING
        || status === RECORD_STATUS.PAUSING || status === RECORD_STATUS.RESUMING
        || status === RECORD_STATUS.PAUSE
}

// What a quit request must end before the program may exit.
function quitPlan(recordStatus, liveStatus, RECORD_STATUS, LIVE_STATUS) {
    var stopStream = liveStatus === LIVE_STATUS.LIVING || liveStatus === LIVE_STATUS.PAUSE
    var stopRecord = isRecordingRunning(recordStatus, RECORD_STATUS)
    var wait = stopStream || stopRecord || recordStatus === RECORD_STATUS.STOPING
    return { stopStream: stopStream, stopRecord: stopRecord, canExit: !wait }
}

// After a recorder or stream stopped: exit when a quit waits and nothing runs any more.
function shouldExitNow(canExit, recordStatus, liveStatus, RECORD_STATUS, LIVE_STATUS) {
    return !canExit && recordStatus === RECORD_STATUS.NONE && liveStatus === LIVE_STATUS.NONE
}

// What applying a stop-all-cameras request does to a running recording and stream.
function stopAllPlan(recordStatus, liveStatus, RECORD_STATUS, LIVE_STATUS) {
    return {
        pauseRecord: recordStatus === RECORD_STATUS.RECORDING || recordStatus === RECORD_STATUS.RESUMING,
        stopStream: liveStatus === LIVE_STATUS.LIVING
    }
}

// Recording file names: local time "yyyy-MM-dd hh-mm-ss", the temporary one with "_temp".
function pad2(n) {
    return n < 10 ? "0" + n : String(n)
}
function recordBaseName(date) {
    return String(date.getFullYear()) + "-" + pad2(date.getMonth() + 1) + "-" + pad2(date.getDate()) + " "
        + pad2(date.getHours()) + "-" + pad2(date.getMinutes()) + "-" + pad2(date.getSeconds())
}
function recordPaths(date, tempFolder, moviesFolder) {
    var base = recordBaseName(date)
    return { temp: String(tempFolder) + "/" + base + "_temp.mp4", final: String(moviesFolder) + "/" + base + ".mp4" }
}

// `text` with %1, %2 ... replaced by `values` in one pass, so a value holding "%2" stays as it is.
function fillIn(text, values) {
    return String(text).replace(/%(\d)/g, function(all, n) {
        var i = Number(n) - 1
        return i >= 0 && i < values.length ? String(values[i]) : all
    })
}

// Elapsed recording time as HH:MM:SS.
function formatElapsed(seconds) {
    var s = Math.max(0, Math.floor(seconds))
    return [pad2(Math.floor(s / 3600)), pad2(Math.floor((s % 3600) / 60)), pad2(s % 60)].join(":")
}

// The one message of a recording whose writing failed: the system's reason, then how long
// the saved part plays and where it lies, or that nothing was recorded.
function recordFailureText(reason, savedMilliseconds, keptAt, keptText, nothingText) {
    if (!keptAt)
        return fillIn(nothingText, [reason])
    return fillIn(keptText, [reason, formatElapsed(savedMilliseconds / 1000), keptAt])
}

// The text a camera's placement is compared by: the same rectangle and order twice is one update.
function placementText(rect, order) {
    return [rect.x, rect.y, rect.width, rect.height, order].join(",")
}

// The stream address: server URL, one "/" and the key.
function streamAddress(url, key) {
    var server = String(url || "")
    return server + (server.endsWith("/") ? "" : "/") + String(key || "")
}

// What is wrong with a stream URL before anything connects, and the address to stream to:
// `problem` is "" when nothing is, else "empty", "spaces", "scheme" or "host"; `address` is
// the URL as it is streamed to, "" with a problem. Blanks around the URL are dropped (a
// paste often brings them); a blank inside it is never part of a server address. Which
// schemes stream is the recorder's own rule, which the caller passes in as
// `canonicalStreamAddress` (MultiCamera's): the URL with its scheme as streamed, or "" for
// any scheme but rtmp and rtmps, so the window accepts exactly what the muxer streams.
var STREAM_URL_PROBLEM = { NONE: "", EMPTY: "empty", SPACES: "spaces", SCHEME: "scheme", HOST: "host" }

function checkStreamUrl(url, canonicalStreamAddress) {
    var text = String(url === undefined || url === null ? "" : url).trim()
    var refused = function(problem) { return { problem: problem, address: "" } }
    if (text === "")
        return refused(STREAM_URL_PROBLEM.EMPTY)
    if (/\s/.test(text))
        return refused(STREAM_URL_PROBLEM.SPACES)
    var address = String(canonicalStreamAddress(text) || "")
    if (address === "")
        return refused(STREAM_URL_PROBLEM.SCHEME)
    // The host of "user@host:port" or "[v6 address]:port", between "://" and the path.
    var authority = /^[^\/?#]*/.exec(address.substring(address.indexOf("://") + 3))[0]
    authority = authority.substring(authority.lastIndexOf("@") + 1)
    var host = authority.charAt(0) !== "[" ? authority.split(":")[0]
             : authority.indexOf("]") > 0 ? authority.substring(1, authority.indexOf("]")) : ""
    return host.length > 0 ? { problem: STREAM_URL_PROBLEM.NONE, address: address } : refused(STREAM_URL_PROBLEM.HOST)
}

// The largest rectangle of the canvas aspect, centred in an area.
function fitRect(areaWidth, areaHeight, canvasWidth, canvasHeight) {
    if (!(areaWidth > 0 && areaHeight > 0 && canvasWidth > 0 && canvasHeight > 0))
        return { x: 0, y: 0, width: Math.max(0, areaWidth || 0), height: Math.max(0, areaHeight || 0) }
    var scale = Math.min(areaWidth / canvasWidth, areaHeight / canvasHeight)
    var w = canvasWidth * scale
    var h = canvasHeight * scale
    return { x: (areaWidth - w) / 2, y: (areaHeight - h) / 2, width: w, height: h }
}

// --- the share sidebar ---

var SHARE_ACTION = { WINDOW: 0, PDF: 1, PHOTO: 2, START_RECORD: 3, START_LIVE: 4, CANCEL_RECORD: 6, STOP_LIVE: 8 }

function isRecordIdle(status, RECORD_STATUS) {
    return status === RECORD_STATUS.NONE || status === RECORD_STATUS.PREPARE
}
function isLiveIdle(status, LIVE_STATUS) {
    return status === LIVE_STATUS.NONE || status === LIVE_STATUS.PREPARE
}
// The record buttons wait (spinner, disabled) while the recorder moves between states.
function isRecordBusy(status, RECORD_STATUS) {
    return status === RECORD_STATUS.PREPARE || status === RECORD_STATUS.PAUSING
        || status === RECORD_STATUS.RESUMING || status === RECORD_STATUS.STOPING
}

function shareButtonVisible(action, recordStatus, liveStatus, RECORD_STATUS, LIVE_STATUS) {
    switch (action) {
    case SHARE_ACTION.START_RECORD:
        return isRecordIdle(recordStatus, RECORD_STATUS)
    case SHARE_ACTION.CANCEL_RECORD:
        return !isRecordIdle(recordStatus, RECORD_STATUS)
    case SHARE_ACTION.START_LIVE:
        return isLiveIdle(liveStatus, LIVE_STATUS)
    case SHARE_ACTION.STOP_LIVE:
        return !isLiveIdle(liveStatus, LIVE_STATUS)
    default:
        return true
    }
}

var shareIcons = {
    0: "popupIcon.svg", 1: "pdf.svg", 2: "snap.svg", 3: "record.svg", 4: "live.svg", 6: "record_cancel.svg",
    8: "live_stop.svg"
}
function shareButtonIcon(action) {
    return "qrc:/src/resources/share/" + (shareIcons[action] || "")
}

// The sidebar's buttons top to bottom: id and tip (the tip texts come translated from the caller).
function shareActions(tips, cancelRecordTip) {
    return [0, 1, 2, 3, 6, 4, 8].map(function(id) {
        return { id: id, tip: id === SHARE_ACTION.CANCEL_RECORD ? cancelRecordTip : tips[id] }
    })
}

// --- the recording indicator ---

function isIndicatorShown(status, RECORD_STATUS) {
    return status === RECORD_STATUS.RECORDING || status === RECORD_STATUS.PAUSE
        || status === RECORD_STATUS.PAUSING || status === RECORD_STATUS.RESUMING
}
function isIndicatorRecording(status, RECORD_STATUS) {
    return status === RECORD_STATUS.RECORDING || status === RECORD_STATUS.RESUMING
}
// The indicator's buttons are ignored while the recorder is between pause and play.
function isIndicatorSettling(status, RECORD_STATUS) {
    return status === RECORD_STATUS.PAUSING || status === RECORD_STATUS.RESUMING
}
// The pause button's next status, or 0 when it does nothing.
function pauseToggleStatus(status, RECORD_STATUS) {
    if (status === RECORD_STATUS.RECORDING)
        return RECORD_STATUS.PAUSING
    if (status === RECORD_STATUS.PAUSE)
        return RECORD_STATUS.RESUMING
    return 0
}
