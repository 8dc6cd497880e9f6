import QtQuick
import "qrc:/src/qml/constants/Translation.js" as T

// The small drawing of a layout inside its chooser tile.
Item {
    id: sketch

    property string kind: ""
    property color ink: "black"

    component Digit: Text {
        font.pixelSize: 14 * mainWindow.syFontScale
        font.weight: Font.Bold
        color: sketch.ink
    }

    Digit { anchors.centerIn: parent; text: "1"; visible: sketch.kind === "single1" }
    Digit { anchors.centerIn: parent; text: "2"; visible: sketch.kind === "single2" }
    // The word shrinks to the drawing where it is longer than the drawing is wide.
    Digit {
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: T.layoutGuideAuto
        visible: sketch.kind === "auto"
    }

    Item {
        anchors.fill: parent
        visible: sketch.kind === "pip"
        Digit { x: parent.width / 5 - width / 2; anchors.verticalCenter: parent.verticalCenter; text: "1" }
        Rectangle {
            width: parent.width * 0.48
            height: parent.height * 0.52
            x: parent.width - width - 6
            y: parent.height - height - 6
            radius: 2
            color: "transparent"
            border.color: sketch.ink
            Digit { anchors.centerIn: parent; text: "2" }
        }
    }
    Repeater {
        // Split at the middle, 70/30 at 65 %.
        model: sketch.kind === "split" ? [0.5] : (sketch.kind === "7030" ? [0.65] : [])
        delegate: Item {
            required property real modelData
            anchors.fill: parent
            Rectangle { x: parent.width * modelData; width: 1; height: parent.height; color: sketch.ink }
            Digit { x: parent.width * modelData / 2 - width / 2; anchors.verticalCenter: parent.verticalCenter; text: "1" }
            Digit {
                x: parent.width * (1 + modelData) / 2 - width / 2
                anchors.verticalCenter: parent.verticalCenter
                text: "2"
            }
        }
    }
}
