import QtQuick
import QtTest
import QuickFlux 1.1
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/share"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U

// The share sidebar on a stand-in preview, the recording pill, the live-stream window and the
// floating window, with the root window's services behind them.
TestCase {
    id: testCase
    name: "Share"
    when: windowShown
    visible: true
    width: 800
    height: 600

    readonly property var prefs: MainStore.appPrefs
    property var win: null

    Item {
        id: preview
        width: 640
        height: 360
        ShareSidebar { id: sidebar }
        RecordControl { id: pill }
    }

    function initTestCase() {
        prefs.isFirstStart = false
        win = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        tryCompare(win, "visible", true)
        sidebar.shareView.now = function() { return new Date(2026, 0, 2, 3, 4, 5) }
    }
    function init() {
        MultiCamera.reset()
        TQAnalytics.reset()
        // The columns place their buttons before the next frame: click only where they are.
        tryVerify(function() { return !isPolishScheduled(sidebar.shareView) && !isPolishScheduled(sidebar) })
    }
    function cleanup() {
        win.liveStreamWindow.close()
        win.dialogs.closeSaveVideoDialog()
        AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
        AppActions.setSidebarExpand(true)
        AppActions.setBorderlessSwitch(false)
        if (prefs.isBRB)
            AppActions.setIsBRB(false)
    }
    function button(id) { return findChild(sidebar, "shareButton" + id) }
    function visibleIds() {
        return [0, 1, 2, 3, 6, 4, 8].filter(function(id) { return button(id).visible })
    }

    function test_buttonsFollowTheRecordAndLiveStatuses() {
        compare(visibleIds(), [0, 1, 2, 3, 4])
        AppActions.setRecordStatus(C.RECORD_STATUS.PAUSE)
        AppActions.setLiveStatus(C.LIVE_STATUS.LIVING)
        compare(visibleIds(), [0, 1, 2, 6, 8])
        verify(button(6).enabled)
        AppActions.setRecordStatus(C.RECORD_STATUS.STOPING)
        verify(!button(6).enabled, "busy while the recorder stops")
        verify(findChild(button(6), "busyPicture").visible)
        compare(button(6).Accessible.name, T.cancelRecord)
    }

    function test_startRecordingNamesTheFilesAndWaitsForTheRecorder() {
        mouseClick(button(3))
        compare(prefs.recordStatus, C.RECORD_STATUS.PREPARE)
        compare(String(prefs.videoTempSavePath), "file:///tmp/LumoraVideo-test/2026-01-02 03-04-05_temp.mp4")
        verify(/\/2026-01-02 03-04-05\.mp4$/.test(String(prefs.videoSavePath)))
        verify(String(prefs.videoSavePath).indexOf("file://") === 0)
        compare(TQAnalytics.eventNames(), ["RecordingStart"])
        compare(MultiCamera.callsOf("startRecording").length, 1)
        // A second click while the recorder prepares shows the spinner and does nothing.
        verify(findChild(button(3), "busyPicture").visible)
        mouseClick(button(3))
        sidebar.shareView.trigger(3)
        compare(MultiCamera.callsOf("startRecording").length, 1)
        compare(TQAnalytics.eventNames(), ["RecordingStart"])
    }

    function test_anUnusableRecordingFolderStartsNothing() {
        MultiCamera.results = { recordingTempFolder: "" }
        mouseClick(button(3))
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        verify(win.toast.shown)
        compare(win.toast.text, T.recordFolderUnusable)
    }

    function test_collapseHidesAllButItself() {
        var collapse = findChild(sidebar, "sidebarCollapseButton")
        mouseClick(collapse)
        verify(!prefs.isSidebarExpand)
        compare(visibleIds(), [])
        verify(!findChild(sidebar, "brbButton").visible)
        verify(collapse.visible)
        tryCompare(collapse, "rotation", 180)
        mouseClick(collapse)
        verify(prefs.isSidebarExpand)
        compare(visibleIds(), [0, 1, 2, 3, 4])
    }

    function test_beRightBackToggles() {
        var brb = findChild(sidebar, "brbButton")
        compare(brb.tip, T.brbOn)
        mouseClick(brb)
        verify(prefs.isBRB)
        compare(brb.tip, T.brbOffTips)
        compare(MultiCamera.callsOf("startBRBmode").length, 1)
        mouseClick(brb)
        verify(!prefs.isBRB)
        compare(MultiCamera.callsOf("stopBRBmode").length, 1)
    }

    // Typed as a user types: the field is clicked, emptied and given one key per character.
    function typeInto(field, text) {
        // Keys go to the window that has the focus: the program's.
        win.requestActivate()
        tryCompare(win, "active", true)
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }
    function rectIn(item, other) {
        var p = item.mapToItem(other, 0, 0)
        return Qt.rect(p.x, p.y, item.width, item.height)
    }

    // A URL that cannot name a server is refused under the field before anything connects,
    // whether Start is clicked or Enter pressed; the next key typed takes the message away.
    function test_liveStreamWindowRefusesAnUnusableUrl_data() {
        return [
            { tag: "empty, Start", url: "", enter: false, text: T.liveStreamUrlEmpty },
            { tag: "blanks only, Enter", url: "   ", enter: true, text: T.liveStreamUrlEmpty },
            { tag: "spaces, Start", url: "rtmp://my server/live app", enter: false, text: T.liveStreamUrlSpaces },
            { tag: "spaces, Enter", url: "rtmp://live.example/live app", enter: true, text: T.liveStreamUrlSpaces },
            { tag: "no host", url: "rtmp://", enter: false, text: T.liveStreamUrlNoHost },
            { tag: "port without host", url: "rtmps://:443/app", enter: true, text: T.liveStreamUrlNoHost },
            { tag: "another scheme", url: "file:///home/u/.profile", enter: false, text: T.liveStreamUrlInvalid },
            { tag: "look-alike in capitals", url: "RTMPX://live.example/app", enter: true, text: T.liveStreamUrlInvalid }
        ]
    }
    function test_liveStreamWindowRefusesAnUnusableUrl(data) {
        var live = win.liveStreamWindow
        mouseClick(button(4))
        tryCompare(live, "opened", true)
        var status = findChild(live.contentItem, "liveStatusText")
        var problem = findChild(live.contentItem, "liveUrlProblemText")
        verify(!problem.visible)
        typeInto(live.urlField, data.url)
        compare(live.urlField.text, data.url)
        if (data.enter)
            keyClick(Qt.Key_Return)
        else
            mouseClick(live.startButton)
        verify(problem.visible)
        compare(problem.text, data.text)
        compare(MultiCamera.callsOf("startLiveStream").length, 0)
        verify(!live.loading)
        verify(live.urlField.activeFocus, "back in the field for a correction")
        compare(status.text, T.liveConnectServer, "the status line keeps to the connection")
        compare(TQAnalytics.eventNames(), [])
        // Under the field, and with the Start button still inside the window.
        tryVerify(function() { return !isPolishScheduled(problem.parent) && !isPolishScheduled(problem.parent.parent) })
        var field = rectIn(live.urlField, live.contentItem)
        var shown = rectIn(problem, live.contentItem)
        verify(shown.y >= field.y + field.height, "under the field")
        verify(shown.y < field.y + field.height + 12, "right under it")
        var start = rectIn(live.startButton, live.contentItem)
        verify(start.y >= shown.y + shown.height, "above Start")
        verify(start.y + start.height <= live.availableHeight, "Start ends at " + (start.y + start.height))

        keyClick("x")
        verify(!problem.visible, "typing takes the message away")
    }

    function test_liveStreamWindowStartsAnRtmpServer() {
        var live = win.liveStreamWindow
        mouseClick(button(4))
        compare(prefs.liveStatus, C.LIVE_STATUS.PREPARE)
        tryCompare(live, "opened", true)
        var status = findChild(live.contentItem, "liveStatusText")
        compare(status.text, T.liveConnectServer)

        // A pasted address often brings blanks around it; they are not sent.
        typeInto(live.urlField, " rtmp://live.example/app/ ")
        typeInto(live.keyField, "secret-key")
        mouseClick(live.startButton)
        verify(!findChild(live.contentItem, "liveUrlProblemText").visible)
        var call = MultiCamera.callsOf("startLiveStream")
        compare(call.length, 1)
        compare(call[0].args[1], "rtmp://live.example/app/secret-key")
        verify(live.loading)
        verify(!live.startButton.visible)
        compare(TQAnalytics.eventNames(), ["LiveStreamingStart"])

        MultiCamera.liveStreamStartFailed()
        verify(!live.loading)
        compare(status.text, T.liveConnectionfailed)
        compare(status.color, Qt.color("#DC8412"))
        verify(live.opened, "the window stays for another try")

        mouseClick(live.startButton)
        MultiCamera.liveStreamStarted()
        tryCompare(live, "visible", false)
        compare(prefs.liveStatus, C.LIVE_STATUS.LIVING)
        verify(findChild(pill, "livingMarker").visible)
    }

    // The window asks the recorder's own rule, so a scheme in capitals is accepted and
    // streamed to as the rule gives it, in lower case; the rest and the key stay as typed.
    function test_liveStreamWindowStreamsASchemeInCapitals_data() {
        return [
            { tag: "RTMP", url: "RTMP://127.0.0.1:19357/live", key: "x", address: "rtmp://127.0.0.1:19357/live/x" },
            { tag: "RtMpS", url: "RtMpS://Live.Example/App/", key: "Secret-KEY",
              address: "rtmps://Live.Example/App/Secret-KEY" }
        ]
    }
    function test_liveStreamWindowStreamsASchemeInCapitals(data) {
        var live = win.liveStreamWindow
        mouseClick(button(4))
        tryCompare(live, "opened", true)
        typeInto(live.urlField, data.url)
        compare(live.urlField.text, data.url)
        typeInto(live.keyField, data.key)
        keyClick(Qt.Key_Return)
        verify(!findChild(live.contentItem, "liveUrlProblemText").visible)
        compare(MultiCamera.callsOf("canonicalStreamAddress").map(function(c) { return c.args[0] }), [data.url])
        var call = MultiCamera.callsOf("startLiveStream")
        compare(call.length, 1)
        compare(call[0].args[1], data.address)
        verify(live.loading)
        compare(TQAnalytics.eventNames(), ["LiveStreamingStart"])
        MultiCamera.liveStreamStarted()
        tryCompare(live, "visible", false)
    }

    function test_liveStreamWindowClosedWhilePreparingReturnsToNone_data() {
        // Escape and a press outside close the popup through Qt's own close policy.
        return [{ tag: "close button", byButton: true }, { tag: "closed otherwise", byButton: false }]
    }
    function test_liveStreamWindowClosedWhilePreparingReturnsToNone(data) {
        var live = win.liveStreamWindow
        mouseClick(button(4))
        tryCompare(live, "opened", true)
        if (data.byButton)
            mouseClick(live.closeButton)
        else
            live.close()
        tryCompare(live, "visible", false)
        compare(prefs.liveStatus, C.LIVE_STATUS.NONE)
    }

    function test_stopLiveStreamOnce() {
        AppActions.setLiveStatus(C.LIVE_STATUS.LIVING)
        mouseClick(button(8))
        compare(prefs.liveStatus, C.LIVE_STATUS.STOPING)
        sidebar.shareView.trigger(8)
        compare(MultiCamera.callsOf("stopLiveStream").length, 1, "ignored while stopping")
        compare(TQAnalytics.eventNames(), ["LiveStreamingStop"])
    }

    function test_recordingPillShowsStateTimeAndButtons() {
        var shown = findChild(pill, "recordingPill")
        verify(!shown.visible)
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        prefs.recordingTime = 3725
        verify(shown.visible)
        compare(findChild(pill, "recordingStateText").text, T.recordStatusRecording + " 01:02:05")
        mouseClick(pill.pauseButton)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING)
        compare(findChild(pill, "recordingStateText").text, T.recordStatusPaused + " 01:02:05")
        mouseClick(pill.pauseButton)
        mouseClick(pill.stopButton)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "both buttons wait while pausing")
        verify(!win.dialogs.confirmDialog.visible)
        AppActions.setRecordStatus(C.RECORD_STATUS.PAUSE)
        compare(pill.pauseButton.tip, T.recordResume)
        testCase.Window.window.requestActivate()
        pill.pauseButton.forceActiveFocus()
        tryVerify(function() { return pill.pauseButton.activeFocus })
        keyClick(Qt.Key_Return)
        compare(prefs.recordStatus, C.RECORD_STATUS.RESUMING)
        AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
        mouseClick(pill.stopButton)
        tryCompare(win.dialogs.confirmDialog, "opened", true)
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSING, "the stop question pauses")
    }

    // The disk fills while the stop question is open: the recording has ended by itself, so
    // the question goes (its answer would start a stop no recorder answers), and the user
    // reads what became of the recording.
    function test_aRecordingThatEndsByItselfTakesItsStopQuestionAway() {
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        MultiCamera.recorderStarted()
        compare(prefs.recordStatus, C.RECORD_STATUS.RECORDING)
        mouseClick(pill.stopButton)
        tryCompare(win.dialogs.confirmDialog, "opened", true)
        MultiCamera.recorderPaused()
        compare(prefs.recordStatus, C.RECORD_STATUS.PAUSE)
        var shown = "The recording stopped: No space left on device. What was recorded until then (00:00:39) is saved as /home/u/Videos/a.mp4"
        ignoreWarning(shown)
        MultiCamera.recorderFailed("No space left on device", 39300, "/home/u/Videos/a.mp4")
        MultiCamera.recorderStopped()
        tryCompare(win.dialogs.confirmDialog, "visible", false)
        compare(prefs.recordStatus, C.RECORD_STATUS.NONE)
        tryCompare(win.toast, "text", shown)
        verify(win.toast.shown)
        compare(MultiCamera.callsOf("stopRecording").length, 0)
    }

    function test_floatingWindowOpensOnceAndClosesFromItsFrame() {
        mouseClick(button(0))
        verify(prefs.borderlessSwitch)
        compare(TQAnalytics.eventNames(), ["FloatingWindowStart"])
        var loader = win.page.popupWindowLoader
        tryVerify(function() { return loader.item !== null })
        var popup = loader.item
        compare(popup.title, T.tqLumoraDFView)
        verify(popup.width >= 640 && popup.height >= 360)
        popup.width = 1000
        popup.height = 1000
        var content = popup.content
        tryCompare(content, "width", 1000)
        tryCompare(popup, "height", 1000)
        compare(content.height, 1000 * popup.canvas.height / popup.canvas.width)
        compare(content.y, (1000 - content.height) / 2)
        mouseClick(button(0))
        compare(TQAnalytics.eventNames(), ["FloatingWindowStart"], "an open window is not opened again")

        popup.close()
        tryCompare(loader, "item", null)
        verify(!prefs.borderlessSwitch)
        compare(TQAnalytics.eventNames(), ["FloatingWindowStart", "FloatingWindowStop"])
    }

    function test_floatingWindowCopiesThePreviewOfTheCurrentPage() {
        var navbar = win.page.navbar
        navbar.navbarCurrentIndex = 0
        mouseClick(button(0))
        var loader = win.page.popupWindowLoader
        tryVerify(function() { return loader.item !== null })
        var content = loader.item.content
        tryVerify(function() { return content.item !== null })
        compare(content.item.objectName, "popupSettingsPreview")
        verify(content.item.isOutPutVideo)

        navbar.navbarCurrentIndex = 1
        tryCompare(content.item, "objectName", "popupStudioPreview")
        verify(content.item.isOutPutVideo, "no controls, sidebar or indicator in the copy")
        verify(!content.item.shareSidebar.visible)
        verify(!content.item.recordControl.visible)

        navbar.navbarCurrentIndex = 0
        tryCompare(content.item, "objectName", "popupSettingsPreview")
        loader.item.close()
        tryCompare(loader, "item", null)
    }

    function test_floatingWindowOpenedOnTheStudioPageShowsTheStudio() {
        win.page.navbar.navbarCurrentIndex = 1
        AppActions.setBorderlessSwitch(true)
        var loader = win.page.popupWindowLoader
        tryVerify(function() { return loader.item !== null && loader.item.content.item !== null })
        compare(loader.item.content.item.objectName, "popupStudioPreview")
        loader.item.close()
        tryCompare(loader, "item", null)
        win.page.navbar.navbarCurrentIndex = 0
    }

    function settingsText() {
        var request = new XMLHttpRequest()
        request.open("GET", "file://" + testSettingsFile, false)
        request.send()
        return request.responseText
    }
    function test_streamKeyIsNeverWrittenToTheSettings() {
        // A window of its own, whose settings are all written when it goes.
        var other = Qt.createComponent("qrc:/main.qml").createObject(testCase)
        var live = other.liveStreamWindow
        AppActions.setLiveStatus(C.LIVE_STATUS.PREPARE)
        live.open()
        live.urlField.text = "rtmp://live.example/app"
        live.keyField.text = "k3y-never-stored"
        live.start()
        compare(MultiCamera.callsOf("startLiveStream")[0].args[1], "rtmp://live.example/app/k3y-never-stored")
        MultiCamera.liveStreamStarted()
        other.destroy()
        U.setMainWindow(win)
        tryVerify(function() { return settingsText().indexOf("[windowInfo]") >= 0 })
        verify(settingsText().indexOf("k3y-never-stored") < 0)
    }
}
