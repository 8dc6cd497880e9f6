import QtQuick
import QtQuick.Controls
import "qrc:/src/qml/util/widgetLogic.js" as W

// One row of a MyComboBox popup.
ItemDelegate {
    id: row

    property Item box: null
    required property var model
    required property int index
    readonly property bool current: box ? box.highlightedIndex === index : false
    readonly property string rowText: {
        if (!box)
            return ""
        var roleValue = box.textRole ? model[box.textRole] : undefined
        return W.comboRowText(box.model, box.textRole, index, model.modelData, roleValue)
    }

    width: box ? box.popup.availableWidth : 0
    height: 42
    padding: 0
    highlighted: current
    Accessible.name: rowText

    // The rows of the open list are its focus chain; past either end focus stays put.
    function moveFocus(forward) {
        var list = box ? box.popup.contentItem : null
        var next = list ? list.itemAtIndex(index + (forward ? 1 : -1)) : null
        if (next)
            next.forceActiveFocus()
        if (mainWindow.focusController)
            mainWindow.focusController.showAccessibleFocusBox = true
    }
    Keys.onUpPressed: moveFocus(false)
    Keys.onDownPressed: moveFocus(true)

    background: Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: row.hovered || row.current ? mainWindow.theme.themeColor : "transparent"
    }
    contentItem: Text {
        leftPadding: 12
        text: row.rowText
        font.pixelSize: 14 * mainWindow.syFontScale
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: row.hovered || row.current ? mainWindow.theme.windowBackgroundColor : mainWindow.theme.manTextColor
    }
}
