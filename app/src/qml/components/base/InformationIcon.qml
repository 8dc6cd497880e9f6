import QtQuick

// An information icon with its tip; focus shows the tip too.
Item {
    id: info

    property string tips: ""
    property int tipsMaxWidth: 230
    property string direction: "top"
    property url icon: "qrc:/src/resources/information.svg"
    property real translateYOffest: 0
    property real leftOffset: 0
    property color colorizationColor: mainWindow.theme.manTextColor
    property bool notEnableGlobalTips: false

    width: 20
    height: 20
    opacity: enabled ? 1 : 0.3
    activeFocusOnTab: tips !== ""
    Accessible.role: Accessible.ToolTip
    Accessible.name: tips
    onActiveFocusChanged: activeFocus ? tooltip.showTips() : tooltip.hiddenTips()

    IconView { anchors.fill: parent; icon: info.icon; colorizationColor: info.colorizationColor }
    MyToolTip {
        id: tooltip
        text: info.tips
        maxWidth: info.tipsMaxWidth
        direction: info.direction
        touchEnabled: true
        translateYOffest: info.translateYOffest
        leftOffset: info.leftOffset
        notEnableGlobalTips: info.notEnableGlobalTips
    }
}
