import QtQuick
import QtQuick.Controls
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/views/camera"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/util/drawerLogic.js" as D

// The scrollable body of a page: the video preview on top, its height following the window,
// and the page's cards below it.
Flickable {
    id: drawer

    readonly property var prefs: MainStore.appPrefs
    required property Item videoPreviewComp
    required property Item drawerContentComp
    property bool isCameraSettingsPage: false
    readonly property bool scrollBarActive: bar.active
    // Makes the timers; tests give a fake clock's.
    property Component timerComponent: Component { Timer {} }
    // The keyboard focus box; its `showAccessibleFocusBox` turns focus-follow on.
    property var focusController: typeof mainWindow !== "undefined" ? mainWindow.focusController : null

    readonly property real previewWidth: Math.max(width - 2 * D.SIDE_PADDING, 0)
    property real previewHeight: D.MIN_PREVIEW
    property bool laidOut: false
    readonly property real previewScale: D.previewScale(isCameraSettingsPage, prefs.screenSize === C.SCREEN_SIZE.SMALL)
    property alias previewArea: previewArea
    property alias contentArea: contentArea
    // Where the manual-keystone tip sits: under the preview item's camera picture.
    property alias keystoneTipArea: keystoneTipArea
    property alias flattenTip: flattenTip
    property alias scrollBar: bar

    readonly property var firstLayoutTimer: timerComponent.createObject(drawer, { interval: D.FIRST_LAYOUT_DELAY,
                                                                                  repeat: false })

    function checkPreviewSize() {
        previewHeight = D.previewHeight(previewWidth, height, previewScale)
        if (!laidOut) {
            laidOut = true
            // The page is ready: the start mask over the main page can go.
            AppActions.setIsShowMask(false)
        }
    }
    function moveTo(y) {
        contentY = Math.max(Math.min(y, contentHeight - height), 0)
    }
    function moveToItem(item) {
        if (!item)
            return
        var p = item.mapToItem(column, 0, 0)
        contentY = D.focusPosition(p.y, item.height, contentHeight, height) * contentHeight
    }
    function isInsideContent(item) {
        for (var i = item; i; i = i.parent)
            if (i === column)
                return true
        return false
    }

    onWidthChanged: if (laidOut) checkPreviewSize()
    onHeightChanged: if (laidOut) checkPreviewSize()
    onPreviewScaleChanged: if (laidOut) checkPreviewSize()
    Connections {
        target: drawer.firstLayoutTimer
        function onTriggered() { drawer.checkPreviewSize() }
    }
    Component.onCompleted: {
        videoPreviewComp.parent = previewArea
        drawerContentComp.parent = contentArea
        firstLayoutTimer.start()
    }

    Connections {
        target: drawer.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            var item = drawer.Window.activeFocusItem
            if (!drawer.visible || !item || !drawer.focusController || !drawer.focusController.showAccessibleFocusBox)
                return
            if (drawer.isInsideContent(item))
                drawer.moveToItem(item)
        }
    }

    contentWidth: width
    contentHeight: column.height
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds

    ScrollBar.vertical: ScrollBar {
        id: bar
        objectName: "drawerScrollBar"
        // The handle is 6 wide, 2 from the right edge and 10 from the ends.
        width: 8
        leftPadding: 0
        rightPadding: 2
        topPadding: 10
        bottomPadding: 10
        policy: drawer.contentHeight > drawer.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 4
            color: "#DBDBDB"
        }
        background: Item {}
        onPositionChanged: {
            if (pressed && typeof globalToolTip !== "undefined")
                globalToolTip.hide()
        }
    }

    Item {
        id: column
        width: drawer.width
        height: contentArea.y + contentArea.height + D.BOTTOM_PADDING

        Item {
            id: previewArea
            objectName: "drawerPreviewArea"
            x: D.SIDE_PADDING
            y: D.TOP_MARGIN
            width: drawer.previewWidth
            height: drawer.previewHeight
        }
        Item {
            id: keystoneTipArea
            readonly property var preview: drawer.videoPreviewComp
            x: previewArea.x + (preview && preview.mftX !== undefined ? preview.mftX : 0)
            y: previewArea.y + (preview && preview.mftY !== undefined ? preview.mftY : previewArea.height)
            width: preview && preview.mftW !== undefined ? preview.mftW : previewArea.width
            height: flattenTip.height

            // Accept / Cancel of a manual keystone edit, in the gap under the picture; made
            // only while an edit is open.
            Loader {
                id: flattenTip
                objectName: "manualFlattenTip"
                active: !!drawer.prefs.flattenPopInfo
                anchors.horizontalCenter: parent.horizontalCenter
                y: (D.PREVIEW_GAP - height) / 2
                sourceComponent: ManualFlattenTip {}
            }
        }
        Item {
            id: contentArea
            objectName: "drawerContentArea"
            x: D.SIDE_PADDING
            y: previewArea.y + previewArea.height + D.PREVIEW_GAP
            width: drawer.previewWidth
            height: drawer.drawerContentComp ? drawer.drawerContentComp.height : 0
        }
    }
}
