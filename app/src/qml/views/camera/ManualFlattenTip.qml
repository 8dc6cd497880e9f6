import QtQuick
import stores 0.1
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// Accept / Cancel of a manual keystone edit, while one is open.
Item {
    id: tip

    readonly property var prefs: MainStore.appPrefs
    property alias acceptButton: acceptButton
    property alias cancelButton: cancelButton

    visible: !!prefs.flattenPopInfo && prefs.curCameraId !== C.autoCameraID
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function call(name) {
        try {
            prefs.flattenPopInfo[name]()
        } catch (e) {
            // The edit may have ended meanwhile: nothing to do.
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12
        MyButton {
            id: acceptButton
            objectName: "flattenAcceptButton"
            type: "primary"
            text: T.accept
            onClicked: tip.call("onAccept")
        }
        MyButton {
            id: cancelButton
            objectName: "flattenCancelButton"
            text: T.cancel
            onClicked: tip.call("onCancel")
        }
    }
}
