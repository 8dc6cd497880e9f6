import QtQuick
import "../components/base"

// Custom title bar of right-to-left layouts: move by dragging, maximise by double-click.
Rectangle {
    id: titleBar

    property string title: ""
    property url icon
    property bool isMaximized: false
    property bool ignoreDrag: false
    property point pressPoint

    readonly property bool active: mainWindow.active
    readonly property var stops: active ? mainWindow.theme.tbActiveColror : mainWindow.theme.tbUnActiveColror
    // Up to five stops of the theme's list; a shorter list repeats its last stop.
    function stopAt(i) { return stops[Math.min(i, stops.length - 1)] }
    gradient: Gradient {
        GradientStop { position: titleBar.stopAt(0).position; color: titleBar.stopAt(0).color }
        GradientStop { position: titleBar.stopAt(1).position; color: titleBar.stopAt(1).color }
        GradientStop { position: titleBar.stopAt(2).position; color: titleBar.stopAt(2).color }
        GradientStop { position: titleBar.stopAt(3).position; color: titleBar.stopAt(3).color }
        GradientStop { position: titleBar.stopAt(4).position; color: titleBar.stopAt(4).color }
    }

    function toggleMaximized() {
        if (isMaximized) {
            isMaximized = false
            mainWindow.showNormal()
        } else {
            isMaximized = true
            mainWindow.showMaximized()
        }
    }
    Connections {
        target: mainWindow
        function onVisibilityChanged(visibility) {
            if (visibility === 2 && titleBar.isMaximized)
                mainWindow.showMaximized()
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: function(mouse) { titleBar.ignoreDrag = false; titleBar.pressPoint = Qt.point(mouse.x, mouse.y) }
        onDoubleClicked: { titleBar.ignoreDrag = true; titleBar.toggleMaximized() }
        onPositionChanged: function(mouse) {
            if (titleBar.ignoreDrag || mainWindow.visibility === 5)
                return
            if (titleBar.isMaximized) {
                titleBar.isMaximized = false
                mainWindow.showNormal()
                return
            }
            mainWindow.x += mouse.x - titleBar.pressPoint.x
            mainWindow.y += mouse.y - titleBar.pressPoint.y
        }
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        opacity: titleBar.active ? 1 : 0.4
        Image { width: 17; height: 17; source: titleBar.visible ? titleBar.icon : ""; anchors.verticalCenter: parent.verticalCenter }
        Text { text: titleBar.title; font.pixelSize: 13 * mainWindow.syFontScale; color: mainWindow.theme.manTextColor; anchors.verticalCenter: parent.verticalCenter }
    }
    Row {
        anchors.right: parent.right
        height: parent.height
        opacity: titleBar.active ? 1 : 0.4
        Repeater {
            model: [
                { name: "min", icon: "qrc:/src/resources/min_btn.svg" },
                { name: "max", icon: titleBar.isMaximized ? "qrc:/src/resources/norm_btn.svg" : "qrc:/src/resources/max_btn.svg" },
                { name: "close", icon: "qrc:/src/resources/close_btn.svg" }
            ]
            Rectangle {
                required property var modelData
                width: 47
                height: parent.height
                Accessible.ignored: true
                color: hover.containsMouse ? (modelData.name === "close" ? "#B22A1D" : mainWindow.theme.tbHoverColor) : "transparent"
                IconView {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    icon: parent.modelData.icon
                    colorizationColor: mainWindow.theme.manTextColor
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (parent.modelData.name === "min")
                            mainWindow.showMinimized()
                        else if (parent.modelData.name === "max")
                            titleBar.toggleMaximized()
                        else
                            mainWindow.close()
                    }
                }
            }
        }
    }
}
