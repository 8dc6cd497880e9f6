import QtQuick
import "../components/base"

// Icon and label button of the navigation bar; a click calls the record's action.
Item {
    id: button

    property var btnData: ({})
    property bool selected: false
    property var cameraId

    implicitWidth: row.implicitWidth
    implicitHeight: 32
    opacity: enabled ? 1 : 0.6
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: btnData.text || ""
    function customClicked() { if (typeof btnData.action === "function") btnData.action(cameraId) }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        IconView {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            icon: button.selected && button.btnData.selectIcon ? button.btnData.selectIcon : (button.btnData.icon || "")
            isAddEffect: !button.selected
            colorizationColor: mainWindow.theme.mediumGray6
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.btnData.text || ""
            font.pixelSize: 16 * mainWindow.syFontScale
            color: mainWindow.theme.mediumGray6
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.customClicked()
    }
}
