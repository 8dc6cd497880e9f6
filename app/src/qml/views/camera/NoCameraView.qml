import QtQuick
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/cameraLogic.js" as L

// What a tile shows while its camera does not run: black, or grey with the reason and, for a
// camera another program holds, a Refresh button.
Rectangle {
    id: overlay

    property string status: "init"
    property bool noCamera: false
    property bool allStopped: false
    property bool small: false
    property var cameraView: null

    readonly property var info: L.overlayInfo(status, noCamera, allStopped)
    readonly property var sizes: L.overlaySizes(width, small)
    readonly property alias labelText: label.text
    property alias refreshButton: refresh

    color: info.grey ? "#cccccc" : "#000000"
    border.color: info.grey ? "#bdbdbd" : "transparent"
    border.width: info.grey ? 1 : 0

    Column {
        anchors.centerIn: parent
        // Clear of the control bar and the share sidebar that lie over a large tile's sides.
        width: parent.width - (overlay.small ? 16 : 2 * 48)
        spacing: 8 * Math.max(overlay.sizes.label / 24, 0.5)
        visible: overlay.info.grey

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/src/resources/no_camera.png"
            width: overlay.sizes.picture
            height: overlay.sizes.picture
            sourceSize: Qt.size(110, 110)
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: label
            objectName: "noCameraLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#333333"
            font.pixelSize: Math.max(overlay.sizes.label, 1)
            text: overlay.info.label ? T[overlay.info.label] : ""
            visible: text !== ""
        }
        Text {
            objectName: "noCameraHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#555555"
            font.pixelSize: overlay.sizes.hint
            text: T.cameraNotAvailableTips
            visible: overlay.info.showRefresh
        }
        MyButton {
            id: refresh
            objectName: "refreshButton"
            anchors.horizontalCenter: parent.horizontalCenter
            type: "primary"
            text: T.refresh
            buttonWidth: overlay.sizes.buttonWidth
            buttonHeight: overlay.sizes.buttonHeight
            visible: overlay.info.showRefresh
            onClicked: {
                if (overlay.cameraView)
                    overlay.cameraView.refreshCamera()
            }
        }
    }
}
