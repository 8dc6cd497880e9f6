import QtQuick
import QtQuick.Controls
import stores 0.1

// Covers the window while the store says it is busy. Meanwhile nothing under it may act:
// it swallows the mouse, the wheel and the keys, and gives the keyboard focus back after.
Rectangle {
    id: busy
    objectName: "busyLoading"

    property var mainWindow
    // The item that had the keys when the cover came.
    property Item focusBefore: null

    anchors.fill: parent
    z: 10
    color: "#99ffffff"
    visible: MainStore.appPrefs.showBusyLoading

    function windowFocusItem() {
        return busy.Window.window ? busy.Window.window.activeFocusItem : null
    }
    // A popup draws over the cover and keeps its own keys.
    function inPopup(item) {
        for (var p = item; p; p = p.parent) {
            if (p === busy.Overlay.overlay)
                return true
        }
        return false
    }
    function takeKeys() {
        var current = windowFocusItem()
        if (current && current !== busy && !inPopup(current))
            focusBefore = current
        forceActiveFocus()
    }
    function giveKeysBack() {
        var item = focusBefore
        focusBefore = null
        if (item && item.visible && item.enabled)
            item.forceActiveFocus()
    }

    // Keys reach only an active window, and only there does the window say which item has them:
    // the cover takes them while it is shown in an active window.
    readonly property bool holdsKeys: visible && busy.Window.active
    onHoldsKeysChanged: holdsKeys ? takeKeys() : giveKeysBack()
    Component.onCompleted: if (holdsKeys) takeKeys()
    // An item under the cover that takes the focus for itself (one just shown) hands it back.
    onActiveFocusChanged: {
        if (!activeFocus && holdsKeys)
            Qt.callLater(function() {
                if (busy.holdsKeys && !busy.activeFocus && !busy.inPopup(busy.windowFocusItem()))
                    busy.takeKeys()
            })
    }
    Keys.onShortcutOverride: function(event) { event.accepted = true }
    Keys.onPressed: function(event) { event.accepted = true }
    Keys.onReleased: function(event) { event.accepted = true }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Image {
        id: spinner
        anchors.centerIn: parent
        width: Math.min(busy.width, busy.height) / 7
        height: width
        sourceSize: Qt.size(width, height)
        source: "qrc:/src/resources/loading.svg"
        RotationAnimation on rotation { from: 0; to: 360; duration: 800; loops: Animation.Infinite; running: busy.visible }
    }
    Text {
        anchors.top: spinner.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        text: MainStore.appPrefs.busyLoadingText
        font.pixelSize: 24 * mainWindow.syFontScale
    }
}
