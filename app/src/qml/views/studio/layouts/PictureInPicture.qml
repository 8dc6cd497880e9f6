import QtQuick
import "../../camera"
import "qrc:/src/qml/actions"
import "qrc:/src/qml/util/studioLogic.js" as S

// Source 1 fitted in the box, source 2 as a movable inset at the stored ratio of the free space.
LayoutBase {
    id: pip

    property alias mainTile: main
    property alias insetTile: inset
    property alias keystoneCover: keystoneCover
    layoutType: S.LAYOUT.PICTURE_IN_PICTRUE
    tileItems: [main, inset]

    function insetPlace() {
        return S.insetRect({ boxW: width, boxH: height, asked: askedSizeOf(1), hasCamera: S.sourceHasCamera(layout, 1),
                             canvas: { width: layout.width, height: layout.height },
                             ratio: prefs.smallPreviewPositionRatio })
    }
    // The inset follows the stored ratio; one past an edge is put back and the edge stored.
    function followRatio() {
        if (!layout || !(width > 0))
            return
        var placed = insetPlace()
        var next = rects.slice()
        next[1] = placed.rect
        rects = next
        if (placed.ratio && !isOutput)
            AppActions.setSmallPreviewPositionRatio(placed.ratio)
    }
    // What the inset's drag handle does, for callers without a pointer.
    function dragInsetTo(x, y) {
        var r = rectOf(1)
        AppActions.setSmallPreviewPositionRatio(S.dragRatio(x, y, width, height, r.width, r.height))
    }
    function endInsetDrag() { inset.resetMultiCam() }

    Connections {
        target: pip.prefs
        function onSmallPreviewPositionRatioChanged() { pip.followRatio() }
        function onIsMixerRestoreChanged() {
            if (!pip.prefs.isMixerRestore || pip.isOutput)
                return
            AppActions.setSmallPreviewPositionRatio(S.DEFAULT_INSET_RATIO.slice())
            inset.resetMultiCam()
            AppActions.setNeedUpdateCameraResolution(true)
            AppActions.setIsMixerRestore(false)
        }
    }
    onRectsChanged: {
        // An inset computed past an edge (a ratio above 1 from older settings) is stored back.
        if (isOutput || !layout || !(width > 0))
            return
        var placed = insetPlace()
        if (placed.ratio)
            AppActions.setSmallPreviewPositionRatio(placed.ratio)
    }

    // The drag handle moves this stand-in, from where the inset is: a drag writes its place,
    // which ends bindings, so it is put back on the inset whenever the inset moves.
    Item {
        id: dragProxy
        x: inset.x
        y: inset.y
        width: inset.width
        height: inset.height
        Connections {
            target: inset
            function onXChanged() { dragProxy.x = inset.x }
            function onYChanged() { dragProxy.y = inset.y }
        }
    }
    VideoOutputWithControl {
        id: main
        readonly property var r: pip.rectOf(0)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: pip.configIdAt(0)
        layoutSerial: 0
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: pip.layoutType
        positionInfo: pip.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: pip.width
        layoutH: pip.height
        isOutput: pip.isOutput
        enableControlBar: !inset.hovered || main.keystoneVisible
        smallPreviewPosition: [inset.x, inset.y]
        moduleName: "PictureInPicture0"
        cameraKeystoneParent: keystoneCover
    }
    VideoOutputWithControl {
        id: inset
        readonly property var r: pip.rectOf(1)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: pip.configIdAt(1)
        layoutSerial: 1
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: pip.layoutType
        positionInfo: pip.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: pip.width
        layoutH: pip.height
        isOutput: pip.isOutput
        previewModel: "small"
        enableControlBar: !main.keystoneVisible
        // The drag handle moves this stand-in; the inset follows the stored ratio.
        dragComp: dragProxy
        moduleName: "PictureInPicture1"
    }
    // The main picture's keystone overlay covers the whole layout, over the inset.
    Item {
        id: keystoneCover
        anchors.fill: parent
        z: 10
    }
}
