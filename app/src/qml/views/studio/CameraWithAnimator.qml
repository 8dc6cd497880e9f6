import QtQuick
import stores 0.1
import "layouts"
import "qrc:/src/qml/actions"
import "qrc:/src/qml/util/studioLogic.js" as S

// The studio's layout renderer: every layout exists, the current one is shown.
Rectangle {
    id: renderer

    readonly property var prefs: MainStore.appPrefs
    property bool isOutPutVideo: false
    readonly property int type: prefs.layoutConfig ? prefs.layoutConfig.type : 0
    readonly property string sourceKey: JSON.stringify(S.configIds(prefs.layoutConfig))
    property string previousSourceKey: ""
    property alias singleFirst: singleFirst
    property alias singleSecond: singleSecond
    property alias split: split
    property alias pictureInPicture: pip
    property alias largeAndSmall: largeSmall
    property alias autoView: autoView

    color: "black"

    onSourceKeyChanged: {
        // Other sources can change what the cameras draw from the battery.
        if (previousSourceKey !== "" && !isOutPutVideo)
            AppActions.checkBatteryUsage(null)
        previousSourceKey = sourceKey
    }
    Component.onCompleted: previousSourceKey = sourceKey

    SingleScreen {
        id: singleFirst
        anchors.fill: parent
        sourceIndex: 0
        isOutput: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.SINGLE_SCREEN_FIRST
    }
    SingleScreen {
        id: singleSecond
        anchors.fill: parent
        sourceIndex: 1
        isOutput: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.SINGLE_SCREEN_SECOND
    }
    SplitScreen {
        id: split
        anchors.fill: parent
        isOutput: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.SPLIT_SCREEN
    }
    PictureInPicture {
        id: pip
        anchors.fill: parent
        isOutput: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.PICTURE_IN_PICTRUE
    }
    LargeAndSmall {
        id: largeSmall
        anchors.fill: parent
        isOutput: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.LARGE_AND_SMALL
    }
    AutoCameraView {
        id: autoView
        anchors.fill: parent
        isOutPutVideo: renderer.isOutPutVideo
        visible: renderer.type === S.LAYOUT.AUTO_SCREEN
    }
}
