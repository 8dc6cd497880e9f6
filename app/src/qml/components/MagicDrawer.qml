import QtQuick
import QtQuick.Controls
import "qrc:/src/qml/actions"

// A page body: the video preview on top, its height following the window, and the page's
// cards below; the whole scrolls when taller than the drawer.
Flickable {
    id: drawer

    required property Component videoPreviewComp
    required property Component drawerContentComp
    property bool isCameraSettingsPage: false
    readonly property bool scrollBarActive: bar.active
    readonly property alias previewItem: previewLoader.item
    readonly property alias contentItemLoaded: cardsLoader.item
    property real previewHeight: 270

    function moveTo(y) { contentY = Math.max(0, Math.min(y, contentHeight - height)) }
    function moveToItem(item) { moveTo(item.mapToItem(contentColumn, 0, 0).y) }
    function checkPreviewSize() {
        var w = width - 48
        var p = Math.max(w * 9 / 16, 270)
        previewHeight = Math.max(270, Math.min(p, height - 260 - 56))
    }

    clip: true
    contentWidth: width
    contentHeight: contentColumn.height
    boundsBehavior: Flickable.OvershootBounds
    ScrollBar.vertical: ScrollBar {
        id: bar
        policy: drawer.contentHeight > drawer.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        width: 6
        rightPadding: 2
    }

    onWidthChanged: if (sizeTimer.done) checkPreviewSize()
    onHeightChanged: if (sizeTimer.done) checkPreviewSize()
    Timer {
        id: sizeTimer
        property bool done: false
        interval: 500
        running: true
        onTriggered: {
            done = true
            drawer.checkPreviewSize()
            AppActions.setIsShowMask(false)
        }
    }

    Column {
        id: contentColumn
        x: 24
        width: drawer.width - 48
        bottomPadding: 10
        Item { width: 1; height: 16 }
        Loader {
            id: previewLoader
            width: parent.width
            height: drawer.previewHeight
            sourceComponent: drawer.videoPreviewComp
        }
        Item { width: 1; height: 40 }
        Loader {
            id: cardsLoader
            width: parent.width
            sourceComponent: drawer.drawerContentComp
        }
    }
}
