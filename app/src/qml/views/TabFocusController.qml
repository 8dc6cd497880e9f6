import QtQuick
import FilterEvent 1.0
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/util/uiLogic.js" as L

// The keyboard focus frame: shown only for focus changes made within 100 ms of Tab,
// Shift+Tab, Return or Enter; Return and Enter also activate the focused item.
Item {
    id: controller

    property bool showAccessibleFocusBox: false
    property Item focusedItem: null
    property Item boundsItem: null
    property alias focusBox: box
    property alias filterEvent: filter
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }
    property QtObject resetTimer: null

    anchors.fill: parent
    z: 9999

    FilterEvent {
        id: filter
        objectName: "filterEvent"
        onMyTab: controller.showAccessibleFocusBox = true
        onMyBackTab: controller.showAccessibleFocusBox = true
        onMyReturn: { controller.showAccessibleFocusBox = true; controller.triggerActiveFocusItem() }
        onMyEnter: { controller.showAccessibleFocusBox = true; controller.triggerActiveFocusItem() }
    }

    onShowAccessibleFocusBoxChanged: {
        if (!showAccessibleFocusBox)
            return
        if (!resetTimer) {
            resetTimer = timerComponent.createObject(controller, { interval: 100, repeat: false })
            resetTimer.triggered.connect(function() { controller.showAccessibleFocusBox = false })
        }
        resetTimer.restart()
    }

    function triggerActiveFocusItem() {
        var item = controller.Window.window ? controller.Window.window.activeFocusItem : null
        if (!item)
            return
        if (typeof item.customClicked === "function")
            item.customClicked()
        else if (typeof item.clicked === "function")
            item.clicked()
        else if (typeof item.click === "function")
            item.click()
    }

    function findBounds(item) {
        for (var p = item ? item.parent : null; p; p = p.parent) {
            if (p.focusBounds === true)
                return p
        }
        return null
    }

    function showBox(item) {
        var g = L.focusBoxGeometry(item)
        focusedItem = item
        boundsItem = findBounds(item)
        box.width = g.width
        box.height = g.height
        correction.x = g.dx
        correction.y = g.dy
        if (item.focusBoxLevelFollow === true) {
            tracker.trackedItem = null
            box.parent = item
            box.x = 0
            box.y = 0
        } else {
            // The controller covers the window from its top left, so window positions are its own.
            box.parent = controller
            tracker.trackedItem = item
        }
        box.z = 999
        box.visible = true
        updateOpacity()
    }
    function hideBox() {
        box.z = -1
        box.visible = false
        correction.x = 0
        correction.y = 0
        tracker.trackedItem = null
        focusedItem = null
        boundsItem = null
        box.parent = controller
    }
    function updateOpacity() {
        if (!boundsItem) {
            box.opacity = 1
            return
        }
        var top = box.mapToItem(null, 0, 0).y
        var boundsTop = boundsItem.mapToItem(null, 0, 0).y
        var outside = top < boundsTop || top + box.height > boundsTop + boundsItem.height
        box.opacity = outside ? 0 : 1
    }

    Connections {
        target: controller.Window.window
        function onActiveFocusItemChanged() {
            var item = controller.Window.window.activeFocusItem
            if (!controller.showAccessibleFocusBox || !item)
                controller.hideBox()
            else
                controller.showBox(item)
        }
    }

    Rectangle {
        id: box
        objectName: "focusBox"
        visible: false
        z: -1
        color: "transparent"
        border.width: 3
        border.color: "#00b1f1"
        transform: Translate { id: correction }
        onYChanged: if (controller.boundsItem) controller.updateOpacity()
    }
    PositionTracker { id: tracker; movedItem: box }
}
