import QtQuick
import "../../camera"
import "qrc:/src/qml/util/studioLogic.js" as S

// One source alone, its picture fitted in the box.
LayoutBase {
    id: single

    required property int sourceIndex
    property alias tile: tile
    layoutType: sourceIndex === 0 ? S.LAYOUT.SINGLE_SCREEN_FIRST : S.LAYOUT.SINGLE_SCREEN_SECOND
    sourceIndexes: [sourceIndex]
    tileItems: [tile]

    VideoOutputWithControl {
        id: tile
        readonly property var r: single.rectOf(single.sourceIndex)
        x: r.x; y: r.y; z: r.z; width: r.width; height: r.height
        configId: single.configIdAt(single.sourceIndex)
        layoutSerial: single.sourceIndex
        cameraViews: cameraInstanceList
        exec: mainWindow.execLayer
        layoutType: single.layoutType
        positionInfo: single.isOutput ? [] : [r.x, r.y, r.z]
        layoutW: single.width
        layoutH: single.height
        isOutput: single.isOutput
        moduleName: "SingleScreen" + single.sourceIndex
    }
}
