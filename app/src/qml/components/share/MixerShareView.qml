import QtQuick
import Qt.labs.platform as Platform
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "../../actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/shareLogic.js" as S

// The share actions of the sidebar, top to bottom: floating window, PDF, photo, recording
// (start or cancel) and live stream (start or stop).
Column {
    id: view

    readonly property var prefs: MainStore.appPrefs
    // The root window's services, looked up when used: the previews are made before the
    // root window has finished.
    function service(name) {
        var root = U.mainWindowItem
        return root ? root[name] : null
    }
    property var now: function() { return new Date() }
    readonly property var layoutData: S.shareActions(C.getLayoutData(), T.cancelRecord)
    property color iconTint: "#4A4A4A"
    readonly property bool recordBusy: S.isRecordBusy(prefs.recordStatus, C.RECORD_STATUS)

    spacing: 6

    function getBtnVisible(action) {
        return S.shareButtonVisible(action, prefs.recordStatus, prefs.liveStatus, C.RECORD_STATUS, C.LIVE_STATUS)
    }
    function getBtnIcon(action) {
        return S.shareButtonIcon(action)
    }
    function closeKeystonePop() {
        var page = service("page")
        if (page && typeof page.closeKeystonePop === "function")
            page.closeKeystonePop()
    }

    function openFloatingWindow() {
        closeKeystonePop()
        if (prefs.borderlessSwitch)
            return
        AppActions.setBorderlessSwitch(true)
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.FloatingWindowStart)
    }
    function startRecording() {
        if (prefs.recordStatus !== C.RECORD_STATUS.NONE)
            return
        var tempFolder = String(MultiCamera.recordingTempFolder())
        if (tempFolder === "") {
            var toast = service("toast")
            if (toast)
                toast.show(T.recordFolderUnusable, null, true)
            return
        }
        var movies = Platform.StandardPaths.writableLocation(Platform.StandardPaths.MoviesLocation)
        var paths = S.recordPaths(now(), tempFolder, movies)
        AppActions.setVideoSavePath(paths.final)
        AppActions.setVideoTempSavePath(paths.temp)
        AppActions.setRecordStatus(C.RECORD_STATUS.PREPARE)
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.RecordingStart)
    }
    function startLiveStream() {
        if (prefs.liveStatus !== C.LIVE_STATUS.NONE)
            return
        AppActions.setLiveStatus(C.LIVE_STATUS.PREPARE)
        var liveStreamWindow = service("liveStreamWindow")
        if (liveStreamWindow)
            liveStreamWindow.open()
    }
    function stopLiveStream() {
        if (prefs.liveStatus === C.LIVE_STATUS.STOPING)
            return
        AppActions.setLiveStatus(C.LIVE_STATUS.STOPING)
        MultiCamera.stopLiveStream()
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.LiveStreamingStop)
    }
    function trigger(action) {
        var dialogs = service("dialogs")
        switch (action) {
        case S.SHARE_ACTION.WINDOW:
            openFloatingWindow()
            break
        case S.SHARE_ACTION.PDF:
            if (dialogs)
                dialogs.savePDF()
            TQAnalytics.collectEvent(C.ANALYTICS_TYPE.SavePDF)
            break
        case S.SHARE_ACTION.PHOTO:
            if (dialogs)
                dialogs.savePhoto()
            TQAnalytics.collectEvent(C.ANALYTICS_TYPE.SaveJPG)
            break
        case S.SHARE_ACTION.START_RECORD:
            startRecording()
            break
        case S.SHARE_ACTION.CANCEL_RECORD:
            if (dialogs)
                dialogs.cancelRecordingClicked()
            break
        case S.SHARE_ACTION.START_LIVE:
            startLiveStream()
            break
        case S.SHARE_ACTION.STOP_LIVE:
            stopLiveStream()
            break
        }
    }

    Repeater {
        model: view.layoutData
        ShareButton {
            required property var modelData
            readonly property bool isRecordButton: modelData.id === S.SHARE_ACTION.START_RECORD
                                                   || modelData.id === S.SHARE_ACTION.CANCEL_RECORD
            objectName: "shareButton" + modelData.id
            icon: view.getBtnIcon(modelData.id)
            tip: modelData.tip
            visible: view.getBtnVisible(modelData.id)
            busy: isRecordButton && view.recordBusy
            monochrome: !isRecordButton && modelData.id !== S.SHARE_ACTION.STOP_LIVE
            tint: view.iconTint
            onClicked: view.trigger(modelData.id)
        }
    }
}
