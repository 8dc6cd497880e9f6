import QtQuick
import QtQuick.Controls
import "qrc:/src/qml/util/widgetLogic.js" as W

// The interface's drop-down choice. getText(index), when set, gives the shown value as rich text.
ComboBox {
    id: box

    property var getText: null
    property int minWidth: 180
    readonly property string shownText: typeof getText === "function" ? getText(currentIndex) : displayText

    implicitWidth: Math.max(minWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 32
    padding: 12
    topPadding: 0
    bottomPadding: 0
    font.pixelSize: 14 * mainWindow.syFontScale
    Accessible.name: W.plainComboText(shownText)

    // The focus controller's Enter opens and closes the list; Space only shows where the focus is.
    function customClicked() { popup.visible ? popup.close() : popup.open() }
    Keys.onSpacePressed: function(event) {
        if (mainWindow.focusController)
            mainWindow.focusController.showAccessibleFocusBox = true
        event.accepted = false
    }

    contentItem: Text {
        leftPadding: 0
        rightPadding: box.indicator.width + 4
        text: box.shownText
        textFormat: typeof box.getText === "function" ? Text.RichText : Text.PlainText
        font: box.font
        color: box.enabled ? mainWindow.theme.manTextColor : mainWindow.theme.disabledTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: IconView {
        x: box.width - width - box.rightPadding
        y: (box.height - height) / 2
        icon: "qrc:/src/resources/combo_arrow_down.svg"
        colorizationColor: box.enabled ? mainWindow.theme.manTextColor : mainWindow.theme.disabledTextColor
    }
    background: Rectangle {
        radius: 8
        color: box.hovered ? "#0c585858" : "transparent"
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "transparent"
            border.width: 1.5
            border.color: mainWindow.theme.manBorderColor
            opacity: 0.5
        }
    }
    delegate: MyComboBoxDelegate { box: list.comboBox }
    popup: Popup {
        y: box.height
        width: box.width + 2
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         box.Window.window ? box.Window.window.height : 600)
        padding: 8
        onOpened: {
            // The rows are made only once the list is shown: lay them out now to focus one.
            list.forceLayout()
            var row = list.itemAtIndex(box.highlightedIndex >= 0 ? box.highlightedIndex : box.currentIndex)
            if (row)
                row.forceActiveFocus()
        }
        contentItem: MyListView {
            id: list
            readonly property Item comboBox: box
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
        }
        background: Rectangle {
            radius: 8
            color: mainWindow.theme.cardBackgroundColor
            border.width: 1
            border.color: mainWindow.theme.cardBorderColor
        }
    }
}
