import QtQuick
import QtQuick.Controls
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/widgetLogic.js" as W

// The interface's on/off switch. Tab reaches an invisible overlay that carries the spoken
// name, so the narrator hears "name,toggle switch,On" instead of the control's own role text.
Switch {
    id: control

    // Tests hand in timers of a fake clock; the narrator is a context property of the program.
    property Component timerComponent: Component { Timer {} }
    property var narrator: typeof NarratorManager !== "undefined" ? NarratorManager : null
    readonly property string spokenName: W.switchSpokenName(Accessible.name, checked, T.toggleSwitch, T.onStr, T.offStr)
    property alias focusOverlay: overlay

    // What a click does, for the overlay's Enter and the screen reader's press.
    function activate() {
        if (!enabled)
            return
        if (checkable) {
            toggle()
            toggled()
        }
        clicked()
    }

    focusPolicy: Qt.NoFocus
    activeFocusOnTab: false
    spacing: 10
    padding: 0
    // The track alone, or the track and the label beside it.
    implicitWidth: text.length > 0 ? contentItem.implicitWidth : indicator.implicitWidth
    implicitHeight: Math.max(indicator.implicitHeight, text.length > 0 ? contentItem.implicitHeight : 0)

    indicator: Rectangle {
        id: track
        implicitWidth: 32
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 10
        color: !control.enabled ? mainWindow.theme.disabledSwitchBgColor
             : control.checked ? mainWindow.theme.themeColor : mainWindow.theme.cardBackgroundColor
        border.width: 1
        border.color: !control.enabled ? mainWindow.theme.disabledSwitchBgColor
                    : control.checked ? mainWindow.theme.themeColor : mainWindow.theme.manTextColor
        Rectangle {
            width: 12
            height: 12
            radius: 6
            y: (track.height - height) / 2
            x: control.checked ? track.width - width - 4 : 4
            color: !control.enabled ? mainWindow.theme.windowBackgroundColor
                 : control.checked ? mainWindow.theme.windowBackgroundColor : mainWindow.theme.manTextColor
            Behavior on x { SmoothedAnimation { velocity: 200 } }
        }
    }
    contentItem: Text {
        text: control.text
        visible: text.length > 0
        leftPadding: control.text.length > 0 ? control.indicator.width + control.spacing : 0
        font.pixelSize: 14 * mainWindow.syFontScale
        color: control.enabled ? "#333333" : "#999999"
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        id: overlay
        anchors.fill: parent
        activeFocusOnTab: control.enabled
        Accessible.role: Accessible.Button
        Accessible.name: control.spokenName
        Accessible.onPressAction: control.activate()
        function customClicked() { control.activate() }
    }

    property QtObject speakTimer: null
    onCheckedChanged: {
        if (!overlay.activeFocus || !narrator)
            return
        if (!speakTimer) {
            speakTimer = timerComponent.createObject(control, { interval: 300, repeat: false })
            speakTimer.triggered.connect(function() { if (control.narrator) control.narrator.speak(control.spokenName) })
        }
        speakTimer.restart()
    }
}
