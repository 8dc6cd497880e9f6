import QtQuick
import stores 0.1
import "qrc:/src/qml/util/studioLogic.js" as S
import "qrc:/src/qml/util/cameraLogic.js" as CL

// What every studio layout shares: the tile rectangles of its sources in its own box, kept up
// to date with the layout config, and the tiles' canvas places while the layout is current.
Item {
    id: base

    readonly property var prefs: MainStore.appPrefs
    property bool isOutput: false
    property int layoutType: 0
    // Indexes of the sources this layout looks at.
    property var sourceIndexes: [0, 1]
    // The tile of each source index (null for sources it does not show).
    property var tileItems: []
    property var rects: []
    property var previousLayout: undefined
    readonly property var layout: prefs.layoutConfig
    readonly property bool isCurrent: !!layout && layout.type === layoutType

    function configIdAt(index) {
        var s = S.sourceAt(layout, index)
        return s ? s.configId : S.NONE_ID
    }
    function askedSizeOf(index) {
        var view = cameraInstanceList.getCameraInstance(configIdAt(index))
        if (view) {
            var size = view.askedSize()
            if (size.width > 0 && size.height > 0)
                return { width: size.width, height: size.height }
        }
        return CL.layoutResolution(layout)
    }
    function geometryOf(index) {
        return S.tileGeometry({ type: layoutType, index: index, boxW: width, boxH: height, asked: askedSizeOf(index),
                                hasCamera: S.sourceHasCamera(layout, index),
                                canvas: { width: layout.width, height: layout.height },
                                ratio: prefs.smallPreviewPositionRatio })
    }
    function recompute(indexes) {
        if (!layout)
            return
        var next = rects.slice()
        indexes.forEach(function(i) { next[i] = base.geometryOf(i) })
        rects = next
    }
    function rectOf(index) {
        return rects[index] || { x: 0, y: 0, width: 0, height: 0, z: 1 }
    }
    function eachTile(fn) {
        tileItems.forEach(function(t) { if (t) fn(t) })
    }

    function handleLayoutChanged() {
        if (!layout)
            return
        var change = S.layoutChange(previousLayout, layout)
        previousLayout = S.clone(layout)
        if (change.first) {
            recompute(sourceIndexes)
            return
        }
        // Read from the layout itself: the isCurrent binding may not have seen this change yet.
        var current = layout.type === layoutType
        if (change.sizeChanged) {
            recompute(sourceIndexes)
            if (visible && current && !isOutput)
                eachTile(function(t) { t.resetMultiCam() })
        } else {
            var mine = change.changedSources.filter(function(i) { return base.sourceIndexes.indexOf(i) >= 0 })
            if (mine.length > 0)
                recompute(mine)
        }
        if (change.typeChanged && !isOutput) {
            if (current)
                eachTile(function(t) { t.setMultiCam() })
            else
                eachTile(function(t) { t.removeFromMultiCam() })
        }
    }
    // Any real size is taken over: the 480p canvas (856 x 480) is not 16:9 within 0.005, and
    // its tiles would keep the size of the last canvas change. Only the canvas is placed anew.
    function handleOwnSize() {
        if (layout && width > 0 && height > 0)
            recompute(sourceIndexes)
    }

    onLayoutChanged: handleLayoutChanged()
    onWidthChanged: handleOwnSize()
    onHeightChanged: handleOwnSize()
    Component.onCompleted: handleLayoutChanged()
}
