import QtQuick
import QtTest
import MultiCamera 1.0
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/shareLogic.js" as S

// Rules of the share functions that need no window: names, addresses and what each status shows.
TestCase {
    name: "ShareLogic"

    function test_streamAddressJoinsServerAndKey_data() {
        return [
            { tag: "no slash", url: "rtmp://live.example/app", key: "abc", address: "rtmp://live.example/app/abc" },
            { tag: "trailing slash", url: "rtmp://live.example/app/", key: "abc", address: "rtmp://live.example/app/abc" },
            { tag: "empty key", url: "rtmp://live.example/app", key: "", address: "rtmp://live.example/app/" },
            { tag: "empty key, slash", url: "rtmps://live.example/app/", key: "", address: "rtmps://live.example/app/" }
        ]
    }
    function test_streamAddressJoinsServerAndKey(data) {
        compare(S.streamAddress(data.url, data.key), data.address)
    }

    // What is refused before anything connects, and why: only an RTMP server's address
    // with a host and no blank inside it is tried, and it is tried as the recorder's rule
    // gives it (the scheme in lower case, all else as typed). The rule itself is the
    // recorder's table test; here it answers through the stand-in, in C++.
    function test_streamUrlChecks_data() {
        return [
            { tag: "rtmp", url: "rtmp://live.example/app", problem: "", address: "rtmp://live.example/app" },
            { tag: "rtmps upper case, port", url: "RTMPS://live.example:443/app", problem: "",
              address: "rtmps://live.example:443/app" },
            { tag: "mixed case keeps host and path", url: "rTmP://Live.Example/App", problem: "",
              address: "rtmp://Live.Example/App" },
            { tag: "blanks around it are dropped", url: "  rtmp://live.example/app\n", problem: "",
              address: "rtmp://live.example/app" },
            { tag: "user and IPv6 host", url: "rtmp://u@[::1]:1935/live", problem: "", address: "rtmp://u@[::1]:1935/live" },
            { tag: "host only", url: "rtmp://10.0.0.2", problem: "", address: "rtmp://10.0.0.2" },
            { tag: "empty", url: "", problem: "empty" },
            { tag: "only blanks", url: "   ", problem: "empty" },
            { tag: "undefined", url: undefined, problem: "empty" },
            { tag: "space in the host", url: "rtmp://my server/live app", problem: "spaces" },
            { tag: "space in the path", url: "rtmp://live.example/live app", problem: "spaces" },
            { tag: "tab", url: "rtmp://live.example/\tapp", problem: "spaces" },
            { tag: "spaces before the scheme", url: "file:///my file", problem: "spaces" },
            { tag: "no host", url: "rtmp://", problem: "host" },
            { tag: "path without host, capitals", url: "RTMP:///live", problem: "host" },
            { tag: "port without host", url: "rtmp://:1935/live", problem: "host" },
            { tag: "user without host", url: "rtmps://key@/live", problem: "host" },
            { tag: "unclosed IPv6 host", url: "rtmp://[::1/live", problem: "host" },
            { tag: "no scheme", url: "live.example/app", problem: "scheme" },
            { tag: "local file", url: "file:///home/u/.bashrc", problem: "scheme" },
            { tag: "look-alike", url: "RTMPX://live.example/app", problem: "scheme" },
            { tag: "rtsp", url: "RTSP://live.example/app", problem: "scheme" }
        ]
    }
    function test_streamUrlChecks(data) {
        var check = S.checkStreamUrl(data.url, function(text) { return MultiCamera.canonicalStreamAddress(text) })
        compare(check.problem, data.problem)
        compare(check.address, data.address || "")
    }

    function test_recordingFileNames() {
        var paths = S.recordPaths(new Date(2026, 0, 2, 3, 4, 5), "/tmp/u", "/home/u/Videos")
        compare(paths.temp, "/tmp/u/2026-01-02 03-04-05_temp.mp4")
        compare(paths.final, "/home/u/Videos/2026-01-02 03-04-05.mp4")
        compare(S.recordBaseName(new Date(2026, 11, 31, 23, 59, 58)), "2026-12-31 23-59-58")
    }

    function test_elapsedTime_data() {
        return [
            { tag: "zero", s: 0, text: "00:00:00" },
            { tag: "minute", s: 61, text: "00:01:01" },
            { tag: "hours", s: 36000 + 59 * 60 + 59, text: "10:59:59" }
        ]
    }
    function test_elapsedTime(data) {
        compare(S.formatElapsed(data.s), data.text)
    }

    function test_shareButtonsFollowTheStatuses() {
        var R = C.RECORD_STATUS, L = C.LIVE_STATUS, A = S.SHARE_ACTION
        var visible = function(action, record, live) { return S.shareButtonVisible(action, record, live, R, L) }
        verify(visible(A.START_RECORD, R.PREPARE, L.NONE))
        verify(!visible(A.CANCEL_RECORD, R.PREPARE, L.NONE))
        verify(!visible(A.START_RECORD, R.PAUSE, L.NONE))
        verify(visible(A.CANCEL_RECORD, R.STOPING, L.NONE))
        verify(visible(A.START_LIVE, R.NONE, L.PREPARE))
        verify(visible(A.STOP_LIVE, R.NONE, L.LIVING))
        verify(!visible(A.START_LIVE, R.NONE, L.STOPING))
        verify(visible(A.WINDOW, R.RECORDING, L.LIVING))
        compare([R.NONE, R.PREPARE, R.RECORDING, R.PAUSE, R.STOPING, R.PAUSING, R.RESUMING].map(function(s) {
            return S.isRecordBusy(s, R)
        }), [false, true, false, false, true, true, true])
        compare(S.shareButtonIcon(A.CANCEL_RECORD), "qrc:/src/resources/share/record_cancel.svg")
    }

    function test_pauseButtonAndIndicator() {
        var R = C.RECORD_STATUS
        compare(S.pauseToggleStatus(R.RECORDING, R), R.PAUSING)
        compare(S.pauseToggleStatus(R.PAUSE, R), R.RESUMING)
        compare(S.pauseToggleStatus(R.PAUSING, R), 0)
        compare(S.pauseToggleStatus(R.RESUMING, R), 0)
        compare([R.NONE, R.PREPARE, R.RECORDING, R.PAUSE, R.STOPING, R.PAUSING, R.RESUMING].map(function(s) {
            return S.isIndicatorShown(s, R)
        }), [false, false, true, true, false, true, true])
    }

    function test_contentFitsTheCanvasAspect() {
        compare(S.fitRect(1280, 1000, 1280, 720), { x: 0, y: 140, width: 1280, height: 720 })
        compare(S.fitRect(1000, 360, 1280, 720), { x: 180, y: 0, width: 640, height: 360 })
        compare(S.fitRect(640, 360, 0, 0), { x: 0, y: 0, width: 640, height: 360 })
    }
}
