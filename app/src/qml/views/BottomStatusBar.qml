import QtQuick
import stores 0.1
import EnvManager 1.0
import "../components/base"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/uiLogic.js" as L

// Product text, battery usage (only with a battery) and the version.
Rectangle {
    id: bar

    readonly property var prefs: MainStore.appPrefs

    height: 40
    color: mainWindow.theme.windowBackgroundColor

    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: "#DBDBDB" }

    TextAccessibility {
        objectName: "TQLumoraLogo"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: T.tqLogo
        color: mainWindow.theme.themeColor
        font.pixelSize: 16 * mainWindow.syFontScale
        font.weight: Font.Bold
    }
    Row {
        objectName: "batteryInfo"
        x: bar.width / 2 + 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        visible: bar.prefs.hasBattery
        IconView { width: 20; height: 20; icon: "qrc:/src/resources/battery.svg" }
        TextAccessibility {
            objectName: "batteryText"
            anchors.verticalCenter: parent.verticalCenter
            text: L.batteryUsageText(bar.prefs.batteryUsage, T)
            color: mainWindow.theme.manTextColor
            font.pixelSize: 12 * mainWindow.syFontScale
        }
        InformationIcon { tips: T.batteryRecommend; direction: "top" }
    }
    TextAccessibility {
        objectName: "versionText"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        Component.onCompleted: text = T.getVersion(EnvManager.getAppVersion())
        color: mainWindow.theme.secondaryTextColor
        font.pixelSize: 12 * mainWindow.syFontScale
    }
}
