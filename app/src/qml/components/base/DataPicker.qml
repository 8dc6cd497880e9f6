import QtQuick
import QtQuick.Controls

// A titled list to pick one entry from; rows grouped by their group field.
Item {
    id: picker

    required property var list
    property string selectedID: ""
    property var disableIdList: []
    property string label: "DataPicker"
    property int hPadding: 16
    property int vPadding: 20
    property int columnItemHeight: 34
    property string fieldLabel: "label"
    property string fieldId: "id"
    property string fieldGroup: "group"
    property string fieldDisabled: "disable"
    property alias listView: rows

    signal select(var item)

    anchors.fill: parent
    opacity: enabled ? 1 : 0.6

    function isDisabled(item) {
        return disableIdList.indexOf(item[fieldId]) >= 0 || item[fieldDisabled] === true
    }

    Text {
        id: title
        x: picker.hPadding
        y: picker.vPadding
        text: picker.label
        font.pixelSize: 16
        font.weight: Font.Black
        color: mainWindow.theme.manTextColor
    }
    ListView {
        id: rows
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: picker.hPadding
        anchors.rightMargin: picker.hPadding
        clip: true
        model: picker.list || []
        boundsBehavior: Flickable.StopAtBounds
        delegate: AbstractButton {
            id: row
            required property var modelData
            required property int index
            readonly property bool selected: modelData[picker.fieldId] === picker.selectedID
            width: ListView.view.width
            height: picker.columnItemHeight
            enabled: !picker.isDisabled(modelData)
            Accessible.name: picker.label + " " + modelData[picker.fieldLabel] + " " + index
            onClicked: picker.select(modelData)
            contentItem: Item {
                Text {
                    anchors.left: parent.left
                    anchors.right: check.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData[picker.fieldLabel]
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: row.selected ? Font.Black : Font.ExtraLight
                    color: row.selected ? mainWindow.theme.themeColor
                                        : (row.enabled ? mainWindow.theme.sourceMainText : mainWindow.theme.disabledTextColor)
                }
                Text {
                    id: check
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    visible: row.selected
                    text: "\u2713"
                    font.pixelSize: 16
                    color: mainWindow.theme.themeColor
                }
            }
            background: Item {}
        }
    }
}
