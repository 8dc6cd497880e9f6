import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/widgetLogic.js" as W

// A labelled list to pick one entry from; the selected entry carries a checkmark.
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
    property alias rows: rows

    signal select(var item)

    function isDisabled(item) {
        return (disableIdList || []).indexOf(item[fieldId]) >= 0 || item[fieldDisabled] === true
    }

    anchors.fill: parent
    opacity: enabled ? 1 : 0.6

    Text {
        id: title
        x: picker.hPadding
        y: picker.vPadding
        text: picker.label
        font.pixelSize: 16 * mainWindow.syFontScale
        font.weight: Font.Black
        color: mainWindow.theme.manTextColor
    }
    ListView {
        id: rows
        x: picker.hPadding
        y: title.y + title.height + 8
        width: picker.width - 2 * picker.hPadding
        height: Math.max(picker.height - y - picker.vPadding, 0)
        clip: true
        model: W.groupedRows(picker.list, picker.fieldGroup)
        boundsBehavior: Flickable.StopAtBounds
        readonly property bool scrollable: contentHeight > height
        // The rows end short of a shown scroll bar, so that it never covers a checkmark.
        readonly property real rowWidth: scrollable ? width - scrollBar.width - 6 : width
        interactive: scrollable
        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            objectName: "pickerScrollBar"
            width: 6
            policy: rows.scrollable ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentItem: Rectangle { implicitWidth: 6; radius: 3; color: "#DBDBDB" }
        }
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool selected: modelData[picker.fieldId] === picker.selectedID
            readonly property bool disabled: picker.isDisabled(modelData)
            readonly property bool startsGroup: index > 0
                && rows.model[index - 1][picker.fieldGroup] !== modelData[picker.fieldGroup]
            objectName: "pickerRow" + index
            width: rows.rowWidth
            height: picker.columnItemHeight
            activeFocusOnTab: !disabled
            Accessible.role: Accessible.Button
            Accessible.name: picker.label + " " + text.text + " " + index
            function customClicked() {
                if (disabled)
                    return
                picker.select(modelData)
                TQAnalytics.collectEvent(Object.assign({}, C.ANALYTICS_TYPE.CameraChange, { EventPar2: 0 }))
            }
            Text {
                id: text
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                elide: Text.ElideRight
                text: row.modelData[picker.fieldLabel] || ""
                font.pixelSize: 14 * mainWindow.syFontScale
                font.weight: row.selected ? Font.Black : Font.ExtraLight
                color: row.disabled ? mainWindow.theme.disabledTextColor
                                    : row.selected ? mainWindow.theme.themeColor : mainWindow.theme.sourceMainText
            }
            Text {
                objectName: "pickerCheckmark"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\u2713"
                font.pixelSize: 18 * mainWindow.syFontScale
                color: mainWindow.theme.themeColor
                visible: row.selected
            }
            Rectangle {
                objectName: "groupLine"
                visible: row.startsGroup
                width: parent.width
                height: 1.5
                color: "#D4D4D4"
                opacity: 0.4
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: row.disabled ? Qt.ForbiddenCursor : Qt.PointingHandCursor
                onClicked: row.customClicked()
            }
        }
    }
}
