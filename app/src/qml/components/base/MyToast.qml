import QtQuick

// A short notice over its parent; it goes 4 s after the last show().
Item {
    id: toast

    property color textColor: "#fafafa"
    property color background: "#262626"
    property int timeout: 4000
    property int maxWidth: 600
    property alias text: label.text
    property bool shown: false
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }
    property QtObject hideTimer: null

    anchors.fill: parent
    z: 100
    // A notice never takes a press: over a modal question it would swallow the press meant
    // for the button under it.
    enabled: false

    function show(text, item, isCenter) {
        label.text = text
        if (item) {
            var p = item.mapToItem(toast, item.width / 2, isCenter ? item.height / 2 : item.height - 70)
            box.x = p.x - box.width / 2
            box.y = p.y - box.height / 2
        } else {
            box.x = (toast.width - box.width) / 2
            box.y = (toast.height - box.height) / 2
        }
        shown = true
        if (!hideTimer) {
            hideTimer = timerComponent.createObject(toast, { interval: timeout, repeat: false })
            hideTimer.triggered.connect(function() { toast.shown = false })
        }
        hideTimer.interval = timeout
        hideTimer.restart()
    }

    Rectangle {
        id: box
        visible: toast.shown
        width: Math.min(label.implicitWidth, toast.maxWidth)
        height: label.implicitHeight
        radius: 5
        color: toast.background
        Text {
            id: label
            objectName: "toastText"
            width: Math.min(implicitWidth, toast.maxWidth)
            padding: 12
            color: toast.textColor
            font.pixelSize: 13 * mainWindow.syFontScale
            wrapMode: Text.WordWrap
        }
    }
}
