import QtQuick
import "../../camera"
import "qrc:/src/qml/util/studioLogic.js" as S

// Source 1 on 70 % of the width, source 2 on the rest, each filling its part.
LayoutBase {
    id: largeSmall

    property alias largeTile: left
    property alias smallTile: right
    layoutType: S.LAYOUT.LARGE_AND_SMALL
    tileItems: [left, right]

    VideoOutputWithControl {
        id: left
        readonly property var r: largeSmall.rectOf(0)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: largeSmall.configIdAt(0)
        layoutSerial: 0
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: largeSmall.layoutType
        positionInfo: largeSmall.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: largeSmall.width
        layoutH: largeSmall.height
        isOutput: largeSmall.isOutput
        moduleName: "LargeAndSmall0"
    }
    VideoOutputWithControl {
        id: right
        readonly property var r: largeSmall.rectOf(1)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: largeSmall.configIdAt(1)
        layoutSerial: 1
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: largeSmall.layoutType
        positionInfo: largeSmall.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: largeSmall.width
        layoutH: largeSmall.height
        isOutput: largeSmall.isOutput
        moduleName: "LargeAndSmall1"
    }
}
