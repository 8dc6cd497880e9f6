import QtQuick
import QtQuick.Controls

// The least root window, loaded by the program until it registers the native types of the
// interface (main.qml); it proves that start-up reached the QML scene.
ApplicationWindow {
    id: root
    width: 960
    height: 600
    visible: activeLaunch
    title: qsTr("TQ Lumora Video")

    Column {
        anchors.centerIn: parent
        spacing: 12

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("TQ Lumora Video")
            font.pixelSize: 32
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: loadQMLStatus === 1 ? qsTr("Started") : qsTr("Starting…")
        }
    }
}
