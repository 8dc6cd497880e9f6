import QtQuick
import "../../camera"
import "qrc:/src/qml/util/studioLogic.js" as S

// The two sources side by side, each filling its half.
LayoutBase {
    id: split

    property alias leftTile: left
    property alias rightTile: right
    layoutType: S.LAYOUT.SPLIT_SCREEN
    tileItems: [left, right]

    VideoOutputWithControl {
        id: left
        readonly property var r: split.rectOf(0)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: split.configIdAt(0)
        layoutSerial: 0
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: split.layoutType
        positionInfo: split.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: split.width
        layoutH: split.height
        isOutput: split.isOutput
        moduleName: "SplitScreen0"
    }
    VideoOutputWithControl {
        id: right
        readonly property var r: split.rectOf(1)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: split.configIdAt(1)
        layoutSerial: 1
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: split.layoutType
        positionInfo: split.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: split.width
        layoutH: split.height
        isOutput: split.isOutput
        moduleName: "SplitScreen1"
    }
}
