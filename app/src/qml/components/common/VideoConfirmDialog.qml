import QtQuick
import QtQuick.Controls
import "../base"
import "qrc:/src/qml/util/uiLogic.js" as L

// The question that ends or discards a recording: a title, one paragraph naming the file and
// three buttons. Only the affirmative and negative buttons close it; the third one leaves that to
// its handler, which may first have to ask for a file. Escape presses the button that changes
// nothing; a press beside the question does nothing.
Popup {
    id: dialog

    property string titleText: ""
    property string tipText2: ""
    // The bare file name; it is the user's, so it is escaped before it goes into the rich text.
    property string nameText: ""
    property string affirmativeText: ""
    property string negativeText: ""
    property string saveAsText: ""
    property alias affirmativeButton: affirmative
    property alias negativeButton: negative
    property alias saveAsButton: saveAs
    // The button Escape presses: the answer that changes nothing; null leaves Escape unanswered.
    property Item escapeButton: null
    readonly property string contentText: nameText.length > 0
                                          ? tipText2 + " \"" + L.escapeRichText(nameText) + "\"."
                                          : tipText2
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }
    property QtObject closeTimer: null

    signal affirmativeClicked
    signal negativeClicked
    signal saveAsClicked

    width: 480
    topPadding: 32
    bottomPadding: 32
    leftPadding: 40
    rightPadding: 40
    modal: true
    closePolicy: Popup.NoAutoClose
    // Wants the keys while open, also back from a question opened over it.
    focus: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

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
            closeTimer = timerComponent.createObject(dialog, { interval: 3000, repeat: false })
            closeTimer.triggered.connect(function() { dialog.close() })
        }
        open()
        closeTimer.restart()
    }
    function startInParentWithTimer(view) {
        if (view)
            parent = view
        startWithTimer()
    }

    onClosed: if (closeTimer) closeTimer.stop()

    background: Rectangle {
        color: mainWindow.theme.cardBackgroundColor
        border.color: mainWindow.theme.cardBorderColor
        radius: 8
    }

    contentItem: Column {
        spacing: 16
        // Takes the popup's focus, so that Escape reaches it from wherever focus is inside.
        focus: true
        Keys.onEscapePressed: function(event) {
            if (dialog.escapeButton && dialog.escapeButton.visible)
                dialog.escapeButton.clicked()
            event.accepted = true
        }
        Text {
            objectName: "videoConfirmTitle"
            width: parent.width
            text: dialog.titleText
            wrapMode: Text.Wrap
            font.pixelSize: 16 * mainWindow.syFontScale
            font.weight: Font.DemiBold
            color: mainWindow.theme.manTextColor
        }
        Text {
            objectName: "videoConfirmText"
            width: parent.width
            text: dialog.contentText
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: 14 * mainWindow.syFontScale
            color: mainWindow.theme.manTextColor
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            MyButton {
                id: negative
                objectName: "videoConfirmNegativeButton"
                text: dialog.negativeText
                onClicked: { dialog.negativeClicked(); dialog.close() }
            }
            MyButton {
                id: saveAs
                objectName: "videoConfirmSaveAsButton"
                text: dialog.saveAsText
                onClicked: dialog.saveAsClicked()
            }
            MyButton {
                id: affirmative
                objectName: "videoConfirmAffirmativeButton"
                type: "primary"
                text: dialog.affirmativeText
                onClicked: { dialog.affirmativeClicked(); dialog.close() }
            }
        }
    }
}
