import QtQuick
import QtQuick.Controls
import stores 0.1
import "../actions"
import "../components/base"

// A tab of the navigation bar, built from a tab record.
TabButton {
    id: tab

    property var btnData: ({})

    focusPolicy: Qt.NoFocus
    width: implicitWidth
    Accessible.name: btnData.name || ""
    Accessible.onPressAction: select()
    Keys.onSpacePressed: select()
    opacity: enabled ? 1 : 0.6

    // Only the user's choice changes the page: the bar also checks a tab by itself when
    // tabs are added.
    function select() {
        checked = true
        AppActions.setCurrentPageId(btnData.id)
        AppActions.checkBatteryUsage(null)
    }
    onClicked: select()
    Connections {
        target: MainStore.appPrefs
        function onCurPageIdChanged() { tab.checked = MainStore.appPrefs.curPageId === tab.btnData.id }
    }

    background: Item {}
    contentItem: Row {
        spacing: 6
        Item {
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            IconView {
                anchors.centerIn: parent
                width: tab.btnData.iconW || 24
                height: tab.btnData.iconH || 24
                icon: tab.checked ? tab.btnData.selectedIcon : tab.btnData.defIcon
                isAddEffect: !tab.checked
                colorizationColor: mainWindow.theme.mediumGray6
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.btnData.name || ""
            font.pixelSize: 16 * mainWindow.syFontScale
            color: tab.checked ? mainWindow.theme.themeColor : mainWindow.theme.mediumGray6
        }
    }
}
