import QtQuick
import stores 0.1
import "../../actions"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U

// The share panel on the right edge of a preview, sticking 6 pixels out of it; collapsed it
// keeps only its collapse button.
Rectangle {
    id: sidebar

    readonly property var prefs: MainStore.appPrefs
    readonly property var theme: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.theme : null
    readonly property bool expanded: prefs.isSidebarExpand
    property alias shareView: shareView
    readonly property color iconTint: theme ? theme.manTextColor : "#4A4A4A"

    width: 42
    height: column.height + 12
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: -6
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    radius: 5
    border.color: "#DBDBDB"
    color: {
        var card = theme ? theme.cardBackgroundColor : "#ffffff"
        return Qt.rgba(card.r, card.g, card.b, 0.7)
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        spacing: 6

        MixerShareView {
            id: shareView
            visible: sidebar.expanded
            iconTint: sidebar.iconTint
        }
        BRBButton {
            visible: sidebar.expanded
            tint: sidebar.iconTint
            closeKeystonePop: shareView.closeKeystonePop
        }
        Rectangle {
            width: 30
            height: 1
            color: "#DBDBDB"
            visible: sidebar.expanded
        }
        ShareButton {
            id: collapse
            objectName: "sidebarCollapseButton"
            icon: "qrc:/src/resources/share/arrow_right.svg"
            tint: sidebar.iconTint
            tip: ""
            Accessible.name: sidebar.expanded ? T.sidebarCollapse : T.sidebarExpand
            rotation: sidebar.expanded ? 0 : 180
            Behavior on rotation { NumberAnimation { duration: 200 } }
            onClicked: AppActions.setSidebarExpand(!sidebar.expanded)
        }
    }
}
