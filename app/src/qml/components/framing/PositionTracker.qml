import QtQuick

// Keeps movedItem at the window position of trackedItem, following every move of it or
// of any of its ancestors (a scrolled list, a sliding drawer).
QtObject {
    id: tracker

    property Item trackedItem: null
    property Item movedItem: null

    function windowOffset(item, axis) {
        var sum = 0
        for (var p = item; p; p = p.parent)
            sum += p[axis]
        return sum
    }
    function rebind() {
        if (!movedItem)
            return
        if (!trackedItem) {
            movedItem.x = 0
            movedItem.y = 0
            return
        }
        movedItem.x = Qt.binding(function() { return tracker.trackedItem ? tracker.windowOffset(tracker.trackedItem, "x") : 0 })
        movedItem.y = Qt.binding(function() { return tracker.trackedItem ? tracker.windowOffset(tracker.trackedItem, "y") : 0 })
    }
    onTrackedItemChanged: rebind()
    onMovedItemChanged: rebind()
}
