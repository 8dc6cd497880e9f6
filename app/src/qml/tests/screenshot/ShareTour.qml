import QtQuick
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/share"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "shownTexts.js" as S

// The share tour: the sidebar and the recording pill over a stand-in preview, recording and
// paused, the collapsed sidebar, the live-stream window after a failed start and with a
// refused URL, and the notices of a photo the full disk did not take and of a recording it
// stopped. Every text shown must
// come from a translation entry of the tour's language, or be the system's reason.
Item {
    id: tour

    readonly property bool dark: themeName === "dark"
    readonly property color cardColour: dark ? "#404040" : "#ffffff"
    readonly property color previewColour: "#363636"
    // The share components take the theme from the root window by this name.
    property var mainWindow: null
    property var win: null
    property var preview: null
    property int step: 0
    property var knownTexts: []
    // The system's words for a full disk, as the C library gives them in the tour's language.
    readonly property string diskFull: tourLanguage === "de_DE" ? "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"
                                                                 : "No space left on device"
    readonly property string keptRecording: "/home/user/Videos/2026-12-31 19-37-44.mp4"
    function grab(name, data) { S.grab(shooter, win, name, knownTexts, data || []) }

    Component.onCompleted: {
        knownTexts = shooter.knownTexts()
        MainStore.appPrefs.isFirstStart = false
        win = Qt.createComponent("qrc:/main.qml").createObject(null)
        shooter.expect(win !== null, "main.qml loads")
        mainWindow = win
        timer.start()
    }

    Component {
        id: previewComponent
        Rectangle {
            x: 160
            y: 140
            width: 640
            height: 360
            radius: 7
            color: tour.previewColour
            z: 50
            property alias sidebar: sidebar
            property alias pill: pill
            ShareSidebar { id: sidebar }
            RecordControl { id: pill }
        }
    }

    // 70 % of the card over the preview, within rounding.
    function expectBlend(item, px, py, what) {
        var p = item.mapToItem(null, px, py)
        var seen = Qt.color(shooter.pixel(Math.round(p.x), Math.round(p.y)))
        var want = Qt.rgba(cardColour.r * 0.7 + previewColour.r * 0.3, cardColour.g * 0.7 + previewColour.g * 0.3,
                           cardColour.b * 0.7 + previewColour.b * 0.3, 1)
        var close = Math.abs(seen.r - want.r) < 0.02 && Math.abs(seen.g - want.g) < 0.02 && Math.abs(seen.b - want.b) < 0.02
        shooter.expect(close, what + ": " + seen + ", expected about " + want)
    }

    Timer {
        id: timer
        interval: 700
        repeat: true
        onTriggered: {
            tour.step += 1
            if (tour.step === 1) {
                AppActions.setIsShowMask(false)
                tour.preview = previewComponent.createObject(win.contentItem)
                AppActions.setRecordStatus(C.RECORD_STATUS.RECORDING)
                MainStore.appPrefs.recordingTime = 83
                AppActions.setLiveStatus(C.LIVE_STATUS.LIVING)
            } else if (tour.step === 2) {
                tour.grab("share_recording_" + themeName)
                shooter.expect(tour.preview.pill.stateText === T.recordStatusRecording + " 00:01:23", "pill text " + tour.preview.pill.stateText)
                tour.expectBlend(tour.preview.sidebar, 3, tour.preview.sidebar.height - 3, "sidebar panel")
                var pill = tour.preview.pill.children[0]
                tour.expectBlend(pill, 4, pill.height / 2, "recording pill")
                AppActions.setRecordStatus(C.RECORD_STATUS.PAUSING)
                AppActions.setRecordStatus(C.RECORD_STATUS.PAUSE)
            } else if (tour.step === 3) {
                tour.grab("share_paused_" + themeName)
                AppActions.setSidebarExpand(false)
            } else if (tour.step === 4) {
                tour.grab("share_collapsed_" + themeName)
                AppActions.setSidebarExpand(true)
                AppActions.setRecordStatus(C.RECORD_STATUS.NONE)
                AppActions.setLiveStatus(C.LIVE_STATUS.PREPARE)
                win.liveStreamWindow.open()
                win.liveStreamWindow.urlField.text = "rtmp://127.0.0.1:1/live"
                win.liveStreamWindow.keyField.text = "secret"
                win.liveStreamWindow.startFailed = true
            } else if (tour.step === 5) {
                tour.grab("live_window_failed_" + themeName)
                win.liveStreamWindow.startFailed = false
                win.liveStreamWindow.urlField.text = "rtmp://my server/live app"
                win.liveStreamWindow.start()
            } else if (tour.step === 6) {
                tour.grab("live_window_url_refused_" + themeName)
                win.liveStreamWindow.close()
                AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
                MultiCamera.results = { captureToPNG: false, lastStillFailure: tour.diskFull }
                AppActions.setUserSelectFolder("file:///home/user/Pictures/2026-12-31 19-37-44")
                AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.PREPARE)
                AppActions.setSnapPhotoStatus(C.SNAP_PHOTO_STATUS.SNAPPING)
            } else if (tour.step === 7) {
                tour.grab("photo_disk_full_" + themeName, [tour.diskFull])
                var notice = win.toast.text
                shooter.expect(win.toast.shown && notice === T.stillSaveFailedBecause.arg(tour.diskFull), "the notice: " + notice)
                MultiCamera.recorderFailed(tour.diskFull, 39300, tour.keptRecording)
            } else if (tour.step === 8) {
                tour.grab("recording_disk_full_" + themeName, [tour.diskFull, tour.keptRecording])
                var told = win.toast.text
                shooter.expect(win.toast.shown && told.indexOf("00:00:39") >= 0 && told.indexOf(tour.keptRecording) >= 0,
                               "the recording's notice: " + told)
            } else {
                timer.stop()
                shooter.finish()
            }
        }
    }
}
