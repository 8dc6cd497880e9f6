import QtQuick
import QtQuick.Controls

CheckBox {
    id: box

    property color color: "#000000"
    property color bgColor: mainWindow.theme.themeColor

    spacing: 8
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    // Acts as a click would: the state flips and both signals go out.
    Accessible.onPressAction: { box.toggle(); box.toggled(); box.clicked() }

    indicator: Rectangle {
        x: box.leftPadding
        y: (box.height - height) / 2
        width: 18
        height: 18
        radius: 2
        border.width: 2
        border.color: !box.enabled ? mainWindow.theme.disabledTextColor : box.checked ? box.bgColor : mainWindow.theme.manBorderColor
        color: box.checked ? (box.enabled ? box.bgColor : mainWindow.theme.disabledTextColor) : "transparent"
        Image {
            anchors.fill: parent
            anchors.margins: 1
            source: "qrc:/src/resources/checkboxRight.png"
            visible: box.checked
            mipmap: true
        }
    }
    contentItem: Text {
        text: box.text
        leftPadding: box.indicator.width + box.spacing
        font.pixelSize: 14 * mainWindow.syFontScale
        color: box.enabled ? box.color : mainWindow.theme.disabledTextColor
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
