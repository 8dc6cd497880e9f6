import QtQuick
import stores 0.1
import "../actions"
import "../components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/uiLogic.js" as L

// The 48-pixel bar of page tabs and the Help button.
Rectangle {
    id: navbar

    readonly property var prefs: MainStore.appPrefs
    readonly property var tabs: L.navigationTabs(prefs.narbarData, prefs.mixerTab, prefs.cameraList)
    property alias navbarCurrentIndex: tabBar.currentIndex
    property alias tabRepeater: tabRepeater
    property alias helpButton: helpButton

    height: 48
    color: mainWindow.theme.windowBackgroundColor

    onTabsChanged: Qt.callLater(function() {
        navbar.navbarCurrentIndex = navbar.prefs.noCamera ? -1 : L.tabIndexOf(navbar.prefs.curPageId, C.cameraSettingID)
    })
    Component.onCompleted: navbarCurrentIndex = prefs.noCamera ? -1 : L.tabIndexOf(prefs.curPageId, C.cameraSettingID)

    MyTabBar {
        id: tabBar
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: helpButton.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        enabled: !navbar.prefs.isBRB
        Repeater {
            id: tabRepeater
            model: navbar.tabs
            MyTabButtonWithIcon {
                required property var modelData
                objectName: "navTab_" + modelData.id
                btnData: modelData
                height: 40
            }
        }
    }

    TopIconButton {
        id: helpButton
        objectName: "helpButton"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        btnData: ({ icon: "qrc:/src/resources/navbar/help.svg", text: T.help,
                    action: function() { AppActions.setIsShowTutorial(true) } })
    }
}
