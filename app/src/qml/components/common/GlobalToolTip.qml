import QtQuick

// The one tooltip text of the window. A tip hides it only by its own uid, so one tip never
// hides another; hide() without a uid clears whatever is shown.
Text {
    id: tip

    property string unitID: ""

    z: 999
    visible: opacity > 0
    opacity: text !== "" && unitID !== "" ? 1 : 0
    color: "#ffffff"
    font.pixelSize: 12 * mainWindow.syFontScale
    padding: 10
    // The tips measure their text to fit on word boundaries; a word is never split.
    wrapMode: Text.WordWrap

    function show(text, x, y, width, height, uid) {
        tip.x = x
        tip.y = y
        tip.width = width
        tip.height = height
        tip.text = text
        unitID = uid === undefined || uid === null ? "" : String(uid)
    }
    function hide(uid) {
        if (uid === undefined || uid === null) {
            if (text !== "") {
                text = ""
                unitID = ""
            }
            return
        }
        if (String(uid) === unitID) {
            text = ""
            unitID = ""
        }
    }

    Rectangle {
        anchors.fill: parent
        z: -1
        color: "#262626"
        radius: 5
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.1)
        opacity: tip.opacity
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
