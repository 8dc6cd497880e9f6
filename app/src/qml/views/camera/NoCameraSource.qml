import QtQuick
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/cameraLogic.js" as L

// A layout place without a camera source.
Rectangle {
    id: source

    readonly property var prefs: MainStore.appPrefs
    property bool small: false
    readonly property real factor: L.noSourceFactor(width)
    readonly property bool showText: prefs.curPageId === C.studioID || !prefs.curCameraId
                                     || prefs.curCameraId === C.noneCameraID
    readonly property alias text: label.text

    color: "#cccccc"

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 8 * source.factor
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/src/resources/no_camera.png"
            width: (source.small ? 45 : 55) * source.factor
            height: width
            sourceSize: Qt.size(110, 110)
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: label
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#333333"
            font.pixelSize: 24 * source.factor
            text: source.showText ? T.connectAnotherCamera : ""
            visible: text !== ""
        }
    }
}
