import QtQuick
import stores 0.1

// Covers the window while the store says it is busy, and swallows the mouse meanwhile.
Rectangle {
    id: busy
    objectName: "busyLoading"

    property var mainWindow

    anchors.fill: parent
    z: 10
    color: "#99ffffff"
    visible: MainStore.appPrefs.showBusyLoading

    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

    Image {
        id: spinner
        anchors.centerIn: parent
        width: Math.min(busy.width, busy.height) / 7
        height: width
        sourceSize: Qt.size(width, height)
        source: "qrc:/src/resources/loading.svg"
        RotationAnimation on rotation { from: 0; to: 360; duration: 800; loops: Animation.Infinite; running: busy.visible }
    }
    Text {
        anchors.top: spinner.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        text: MainStore.appPrefs.busyLoadingText
        font.pixelSize: 24 * mainWindow.syFontScale
    }
}
