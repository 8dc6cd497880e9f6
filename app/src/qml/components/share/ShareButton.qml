import QtQuick
import Qt5Compat.GraphicalEffects
import "../base"

// One button of the share sidebar: a 24 x 24 icon on a 30 x 30 face, a hover fill, a tip to
// the left, and a turning busy picture in place of the icon while its action is under way.
Item {
    id: button

    property url icon
    property string tip: ""
    property bool busy: false
    property string tipDirection: "left"
    // Single-colour icons take the theme's text colour; coloured ones keep their own.
    property bool monochrome: true
    property color tint: "#4A4A4A"

    signal clicked

    width: 30
    height: 30
    activeFocusOnTab: visible && enabled
    enabled: !busy

    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: Qt.rgba(0, 0, 0, 0.1)
        visible: mouse.containsMouse || button.activeFocus
    }
    Image {
        id: picture
        anchors.centerIn: parent
        width: 24
        height: 24
        sourceSize: Qt.size(48, 48)
        source: button.icon
        opacity: button.busy ? 0.3 : 0.9
        visible: !button.monochrome
    }
    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: button.tint
        opacity: picture.opacity
        visible: button.monochrome
    }
    Image {
        id: spinner
        objectName: "busyPicture"
        anchors.centerIn: parent
        width: 18
        height: 18
        sourceSize: Qt.size(36, 36)
        source: "qrc:/src/resources/share/busy.svg"
        visible: button.busy
        RotationAnimator on rotation {
            running: spinner.visible
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    MyToolTip {
        text: button.tip
        direction: button.tipDirection
    }
}
