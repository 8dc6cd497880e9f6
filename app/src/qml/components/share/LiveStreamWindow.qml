import QtQuick
import QtQuick.Controls
import MultiCamera 1.0
import TQAnalytics 1.0
import stores 0.1
import "../../actions"
import "../base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/shareLogic.js" as S

// Where the user gives the RTMP server and the stream key and starts the stream. The key is
// held only by its field for this session: it is never written to the settings or a log.
Popup {
    id: window

    readonly property var prefs: MainStore.appPrefs
    readonly property var theme: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.theme : null
    readonly property real fontScale: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.syFontScale : 1
    property bool loading: false
    property bool startFailed: false
    // Why the URL was refused before connecting (a problem of checkStreamUrl), "" for none.
    property string urlProblem: ""
    readonly property var urlProblemTexts: ({
        empty: T.liveStreamUrlEmpty, spaces: T.liveStreamUrlSpaces, scheme: T.liveStreamUrlInvalid,
        host: T.liveStreamUrlNoHost
    })
    property var layoutConfig: prefs.layoutConfig
    // Set between the started signal and the close it causes.
    property bool started: false
    property alias urlField: urlField
    property alias keyField: keyField
    property alias startButton: startButton
    property alias closeButton: closeButton

    width: 440
    height: 380
    padding: 24
    modal: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function statusText() {
        return startFailed ? T.liveConnectionfailed : T.liveConnectServer
    }
    function start() {
        if (loading)
            return
        // The scheme is checked by the recorder's own rule, so what is accepted here streams.
        var check = S.checkStreamUrl(urlField.text, function(text) { return MultiCamera.canonicalStreamAddress(text) })
        urlProblem = check.problem
        if (urlProblem !== "") {
            urlField.forceActiveFocus()
            return
        }
        var size = layoutConfig ? Qt.size(layoutConfig.width, layoutConfig.height) : Qt.size(1280, 720)
        loading = true
        startFailed = false
        if (!MultiCamera.startLiveStream(size, S.streamAddress(check.address, keyField.text))) {
            loading = false
            startFailed = true
            return
        }
        TQAnalytics.collectEvent(C.ANALYTICS_TYPE.LiveStreamingStart)
    }
    function closeByButton() {
        close()
        AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
    }

    onOpened: {
        started = false
        urlProblem = ""
        urlField.forceActiveFocus()
    }
    onClosed: {
        if (!started && prefs.liveStatus === C.LIVE_STATUS.PREPARE)
            AppActions.setLiveStatus(C.LIVE_STATUS.NONE)
        started = false
    }

    Connections {
        target: MultiCamera
        function onLiveStreamStarted() {
            window.started = true
            window.startFailed = false
            window.loading = false
            window.close()
        }
        function onLiveStreamStartFailed() {
            window.loading = false
            window.startFailed = true
        }
        function onLiveStreamStopped() {
            window.loading = false
            window.startFailed = false
        }
    }

    background: Rectangle {
        radius: 8
        color: window.theme ? window.theme.cardBackgroundColor : "#ffffff"
        border.color: window.theme ? window.theme.cardBorderColor : "#DBDBDB"
    }

    contentItem: Item {
        Column {
            anchors.fill: parent
            spacing: 12

            Text {
                text: T.liveDialogTitle
                font.pixelSize: 20 * window.fontScale
                font.bold: true
                color: window.theme ? window.theme.manTextColor : "#212121"
            }
            Text {
                objectName: "liveStatusText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: window.statusText()
                font.pixelSize: 13 * window.fontScale
                color: window.startFailed ? "#DC8412" : (window.theme ? window.theme.manTextColor : "#212121")
            }
            Row {
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: T.liveStreamURL
                    font.pixelSize: 13 * window.fontScale
                    color: window.theme ? window.theme.manTextColor : "#212121"
                }
                // In the text's colour, so that it shows on the dark theme too.
                IconView {
                    id: infoIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    icon: "qrc:/src/resources/information.svg"
                    colorizationColor: window.theme ? window.theme.manTextColor : "#212121"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: T.liveStreamURLTips
                    MyToolTip { text: T.liveStreamURLTips; direction: "top" }
                }
            }
            // The field and what is wrong with its text, close together.
            Column {
                width: parent.width
                spacing: 4
                TextField {
                    id: urlField
                    objectName: "liveUrlField"
                    width: parent.width
                    placeholderText: T.liveRTMP
                    selectByMouse: true
                    Accessible.name: T.liveStreamURL
                    onAccepted: window.start()
                    onTextChanged: window.urlProblem = ""
                }
                Text {
                    objectName: "liveUrlProblemText"
                    width: parent.width
                    visible: window.urlProblem !== ""
                    wrapMode: Text.WordWrap
                    text: window.urlProblemTexts[window.urlProblem] || ""
                    font.pixelSize: 12 * window.fontScale
                    color: "#DC8412"
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            Text {
                text: T.liveStreamKey
                font.pixelSize: 13 * window.fontScale
                color: window.theme ? window.theme.manTextColor : "#212121"
            }
            TextField {
                id: keyField
                objectName: "liveKeyField"
                width: parent.width
                placeholderText: T.livePasteStreamKey
                echoMode: TextInput.Password
                selectByMouse: true
                Accessible.name: T.liveStreamKey
                onAccepted: window.start()
            }
            Item {
                width: parent.width
                height: 40
                MyButton {
                    id: startButton
                    objectName: "liveStartButton"
                    anchors.centerIn: parent
                    text: T.liveStart
                    visible: !window.loading
                    onClicked: window.start()
                }
                Image {
                    id: startingPicture
                    objectName: "liveStartingPicture"
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    sourceSize: Qt.size(64, 64)
                    source: "qrc:/src/resources/loading.svg"
                    visible: window.loading
                    RotationAnimator on rotation {
                        running: startingPicture.visible
                        from: 0
                        to: 360
                        duration: 1250
                        loops: Animation.Infinite
                    }
                }
            }
        }
        ShareButton {
            id: closeButton
            objectName: "liveCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: -12
            anchors.rightMargin: -12
            icon: "qrc:/src/resources/share/x_close.svg"
            tint: window.theme ? window.theme.manTextColor : "#4A4A4A"
            tip: T.closeStr
            tipDirection: "bottom"
            onClicked: window.closeByButton()
        }
    }
}
