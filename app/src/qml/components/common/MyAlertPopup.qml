import QtQuick
import QtQuick.Controls
import "../base"
import "qrc:/src/qml/constants/Translation.js" as T

// The one alert popup: title, text, optional icon, custom item and up to two buttons.
Popup {
    id: popup

    property string titleText: ""
    property bool titleShow: true
    property string contentText: ""
    property bool contentShow: true
    property int textFormat: Text.AutoText
    property url icon: "qrc:/src/resources/warning.png"
    property bool iconShow: false
    property string affirmativeText: T.yes
    property bool affirmativeButtonShow: true
    property string negativeText: T.no
    property bool negativeButtonShow: true
    property bool closeButtonShow: false
    property Component customItem: null
    property real offsetX: 0
    property real offsetY: 0
    property alias affirmativeButton: affirmative
    property alias negativeButton: negative
    property alias closeButton: closeButton
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }
    property QtObject closeTimer: null

    signal affirmativeClicked
    signal negativeClicked

    width: 360
    padding: 12
    modal: false
    closePolicy: modal ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 + offsetX : 0
    y: parent ? (parent.height - height) / 2 + offsetY : 0
    // Shown at a small item near an edge (a tile at the end of a row), it is pushed back
    // inside the window, close button and all, instead of being cut off.
    margins: 8
    // It fades in without the style's growing: Qt keeps a popup inside the window from its
    // size when it is placed, and one placed while it still grew was left sticking out.
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }

    function startInParent(view) {
        if (closeTimer)
            closeTimer.stop()
        if (view)
            parent = view
        open()
        forceActiveFocus()
    }
    function startWithTimer() {
        if (!closeTimer) {
            closeTimer = timerComponent.createObject(popup, { interval: 3000, repeat: false })
            closeTimer.triggered.connect(function() { popup.close() })
        }
        open()
        closeTimer.restart()
    }
    function startInParentWithTimer(view) {
        if (view)
            parent = view
        startWithTimer()
    }

    onClosed: {
        modal = false
        customItem = null
        if (closeTimer)
            closeTimer.stop()
    }

    background: Rectangle {
        objectName: "alertPopupFrame"
        color: mainWindow.theme.cardBackgroundColor
        border.color: mainWindow.theme.cardBorderColor
        radius: 8
    }

    contentItem: Row {
        spacing: 12
        Image {
            width: 24
            height: 24
            visible: popup.iconShow
            source: popup.iconShow ? popup.icon : ""
            sourceSize: Qt.size(48, 48)
        }
        Column {
            id: column
            spacing: 12
            width: popup.availableWidth - (popup.iconShow ? 36 : 0) - (popup.closeButtonShow ? 36 : 0)
            Text {
                objectName: "alertTitle"
                width: parent.width
                visible: popup.titleShow
                text: popup.titleText
                wrapMode: Text.Wrap
                font.pixelSize: 16 * mainWindow.syFontScale
                font.weight: Font.DemiBold
                color: mainWindow.theme.manTextColor
            }
            Text {
                objectName: "alertContent"
                width: parent.width
                visible: popup.contentShow
                text: popup.contentText
                textFormat: popup.textFormat
                wrapMode: Text.Wrap
                font.pixelSize: 14 * mainWindow.syFontScale
                color: mainWindow.theme.manTextColor
            }
            Loader {
                width: parent.width
                sourceComponent: popup.customItem
                active: popup.customItem !== null
            }
            Item {
                width: parent.width
                height: affirmative.visible || negative.visible ? 36 : 0
                readonly property bool both: affirmative.visible && negative.visible
                MyButton {
                    id: affirmative
                    objectName: "alertAffirmativeButton"
                    type: "primary"
                    text: popup.affirmativeText
                    visible: popup.affirmativeButtonShow
                    width: parent.both ? (parent.width - 16) / 2 : implicitWidth
                    x: parent.both ? 0 : parent.width - width
                    onClicked: { popup.affirmativeClicked(); popup.close() }
                }
                MyButton {
                    id: negative
                    objectName: "alertNegativeButton"
                    text: popup.negativeText
                    visible: popup.negativeButtonShow
                    width: parent.both ? (parent.width - 16) / 2 : implicitWidth
                    x: parent.width - width
                    onClicked: { popup.negativeClicked(); popup.close() }
                }
            }
        }
        // A real button, so that Tab reaches it and a screen reader can name and press it.
        AbstractButton {
            id: closeButton
            objectName: "alertCloseButton"
            width: 24
            height: 24
            visible: popup.closeButtonShow
            // Tab passes a hidden item by itself; turning this off while the button still held
            // the focus from a click on an earlier showing made Qt warn.
            activeFocusOnTab: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: T.closeStr
            Accessible.onPressAction: clicked()
            function customClicked() { clicked() }
            onClicked: popup.close()
            contentItem: IconView {
                icon: "qrc:/src/resources/close_btn.svg"
                colorizationColor: mainWindow.theme.manTextColor
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
