import QtQuick
import stores 0.1
import "../../actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/shareLogic.js" as S

// The recording pill in the preview's top-right corner: state and elapsed time, stop and
// pause/resume; beside it the live marker while a stream runs.
Row {
    id: control

    readonly property var prefs: MainStore.appPrefs
    readonly property var theme: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.theme : null
    readonly property real fontScale: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.syFontScale : 1
    readonly property int status: prefs.recordStatus
    readonly property bool recording: S.isIndicatorRecording(status, C.RECORD_STATUS)
    readonly property bool settling: S.isIndicatorSettling(status, C.RECORD_STATUS)
    readonly property bool living: prefs.liveStatus === C.LIVE_STATUS.LIVING || prefs.liveStatus === C.LIVE_STATUS.PAUSE
    readonly property string stateText: (recording ? T.recordStatusRecording : T.recordStatusPaused) + " "
                                        + S.formatElapsed(prefs.recordingTime)
    property alias stopButton: stopButton
    property alias pauseButton: pauseButton

    anchors.top: parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.margins: 12
    spacing: 8
    layoutDirection: Qt.RightToLeft

    function stopClicked() {
        // Looked up when used: the previews are made before the root window has finished.
        var dialogs = U.mainWindowItem ? U.mainWindowItem.dialogs : null
        if (settling || !dialogs)
            return
        dialogs.stopRecordingClicked()
    }
    function pauseClicked() {
        var next = S.pauseToggleStatus(status, C.RECORD_STATUS)
        if (next !== 0)
            AppActions.setRecordStatus(next)
    }

    Rectangle {
        id: pill
        objectName: "recordingPill"
        visible: S.isIndicatorShown(control.status, C.RECORD_STATUS)
        height: 30
        width: pillRow.width + 20
        radius: 7
        color: {
            var card = control.theme ? control.theme.cardBackgroundColor : "#ffffff"
            return Qt.rgba(card.r, card.g, card.b, 0.7)
        }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                id: stateLabel
                objectName: "recordingStateText"
                anchors.verticalCenter: parent.verticalCenter
                text: control.stateText
                font.pixelSize: 13 * control.fontScale
                color: control.theme ? control.theme.manTextColor : "#212121"
            }
            ShareButton {
                id: stopButton
                objectName: "recordStopButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                icon: control.recording ? "qrc:/src/resources/share/record_stop.svg"
                                        : "qrc:/src/resources/share/record.svg"
                tip: T.recordStop
                monochrome: false
                tipDirection: "bottom"
                onClicked: control.stopClicked()
            }
            ShareButton {
                id: pauseButton
                objectName: "recordPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                icon: control.recording ? "qrc:/src/resources/share/pause.svg"
                                        : (control.prefs.isFlash ? "qrc:/src/resources/share/record_paused.svg"
                                                                 : "qrc:/src/resources/share/record_pause.svg")
                tip: control.recording ? T.recordPause : T.recordResume
                monochrome: control.recording
                tint: control.theme ? control.theme.manTextColor : "#4A4A4A"
                tipDirection: "bottom"
                onClicked: control.pauseClicked()
            }
        }
    }
    Image {
        objectName: "livingMarker"
        anchors.verticalCenter: pill.visible ? pill.verticalCenter : undefined
        visible: control.living
        source: "qrc:/src/resources/living.png"
        width: 48
        height: 20
    }
}
