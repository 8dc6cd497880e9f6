import QtQuick
import QtQuick.Controls

// The interface's push button: "default", "primary" or "transparent".
Button {
    id: button

    property string type: "default"
    property int buttonWidth: 80
    property int buttonHeight: 36
    property int btnTextSize: 14
    property int btnTextWeight: 400
    // The desktop's high-contrast mode, followed by the root window's event manager.
    property bool highContrast: !!mainWindow.isHighContrast

    implicitWidth: Math.max(buttonWidth, contentItem.implicitWidth + 24)
    implicitHeight: buttonHeight
    focusPolicy: Qt.NoFocus

    contentItem: Text {
        text: button.text
        font.pixelSize: button.btnTextSize * mainWindow.syFontScale
        font.weight: button.btnTextWeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: button.highContrast ? sysPalette.buttonText
             : button.type === "primary" ? mainWindow.theme.windowBackgroundColor
             : button.type === "transparent" ? "#000000" : mainWindow.theme.themeColor
    }
    background: Rectangle {
        // The background is what Tab reaches and what a screen reader presses.
        activeFocusOnTab: button.enabled
        Accessible.role: Accessible.Button
        Accessible.name: button.text
        Accessible.onPressAction: button.clicked()
        function customClicked() { button.clicked() }
        radius: 8
        color: button.highContrast ? sysPalette.button
             : button.type === "primary" ? mainWindow.theme.themeColor
             : button.type === "transparent" ? "transparent" : mainWindow.theme.windowBackgroundColor
        border.width: button.highContrast || button.type === "default" ? 1 : 0
        border.color: button.highContrast ? sysPalette.buttonText : mainWindow.theme.themeColor
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
