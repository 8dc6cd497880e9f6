import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/studioLogic.js" as S

// The layout chooser: one sketch tile per layout; Auto only with two cameras.
Item {
    id: chooser

    readonly property var prefs: MainStore.appPrefs
    readonly property var layout: prefs.layoutConfig
    readonly property int currentType: layout ? layout.type : 0
    readonly property bool autoSelected: currentType === S.LAYOUT.AUTO_SCREEN
    readonly property bool autoEnabled: S.autoEnabled(layout)
    readonly property var tileSize: S.chooserTileSize(width)
    readonly property int compHeight: Math.ceil(S.chooserHeight(tiles.height, title.height, description.height,
                                                                 autoSelected))
    property var closeKeystonePop: function() {}
    readonly property alias tileRepeater: repeater
    readonly property alias descriptionItem: description

    readonly property var entries: [
        { label: T.sourceOne, sketch: "single1", type: S.LAYOUT.SINGLE_SCREEN_FIRST, name: T.layoutOne },
        { label: T.sourceTwo, sketch: "single2", type: S.LAYOUT.SINGLE_SCREEN_SECOND, name: T.layoutTwo },
        { label: T.layoutGuidePip2, sketch: "pip", type: S.LAYOUT.PICTURE_IN_PICTRUE, name: T.layoutGuidePip2 },
        { label: T.layoutGuideSplit, sketch: "split", type: S.LAYOUT.SPLIT_SCREEN, name: T.layoutGuideSplit },
        { label: T.layoutGuide7030, sketch: "7030", type: S.LAYOUT.LARGE_AND_SMALL, name: T.layoutGuide7030 },
        { label: T.layoutGuideAuto2, sketch: "auto", type: S.LAYOUT.AUTO_SCREEN, name: T.layoutGuideAuto }
    ]

    opacity: enabled ? 1 : 0.6

    function handleLayoutChanged(type) {
        closeKeystonePop()
        var next = S.clone(layout)
        next.type = type
        AppActions.setLayoutConfig(next)
        AppActions.setIsNeedUpdateCamera(true)
        AppActions.checkBatteryUsage(null)
        var event = S.clone(C.ANALYTICS_TYPE.LayoutChange)
        event.EventPar2 = type
        TQAnalytics.collectEvent(event)
    }
    // Auto cannot choose with one camera: fall back to the source that still shows one.
    function checkAutoSources() {
        var type = S.autoFallbackType(layout)
        if (type > 0)
            handleLayoutChanged(type)
    }
    onLayoutChanged: checkAutoSources()

    Text {
        id: title
        x: 16
        y: 20
        text: T.layout
        font.pixelSize: 16 * mainWindow.syFontScale
        font.weight: Font.Black
        color: mainWindow.theme.manTextColor
    }
    Flow {
        id: tiles
        anchors.top: title.bottom
        anchors.topMargin: 12
        x: 16
        width: chooser.width - 32
        spacing: 12
        Repeater {
            id: repeater
            model: chooser.entries
            delegate: AbstractButton {
                id: tile
                required property var modelData
                readonly property bool selected: chooser.currentType === modelData.type
                readonly property color ink: !enabled ? mainWindow.theme.disabledTextColor
                                                      : (selected ? mainWindow.theme.themeColor : mainWindow.theme.layoutMainText)
                objectName: "layoutTile" + modelData.type
                width: chooser.tileSize.width
                height: chooser.tileSize.height
                enabled: modelData.type !== S.LAYOUT.AUTO_SCREEN || chooser.autoEnabled
                Accessible.name: modelData.name
                onClicked: chooser.handleLayoutChanged(modelData.type)
                background: Item {}
                contentItem: Item {
                    Rectangle {
                        id: sketch
                        width: tile.width
                        height: tile.width * 0.52
                        radius: 4
                        color: tile.selected ? Qt.rgba(mainWindow.theme.themeColor.r, mainWindow.theme.themeColor.g,
                                                       mainWindow.theme.themeColor.b, 0.2) : "transparent"
                        border.width: 1
                        border.color: tile.ink
                        LayoutSketch {
                            anchors.fill: parent
                            kind: tile.modelData.sketch
                            ink: tile.ink
                        }
                    }
                    Text {
                        anchors.top: sketch.bottom
                        anchors.topMargin: 12
                        width: tile.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: tile.modelData.label
                        font.pixelSize: 12 * mainWindow.syFontScale
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: tile.ink
                    }
                }
            }
        }
    }
    Column {
        id: description
        anchors.top: tiles.bottom
        anchors.topMargin: 20
        x: 16
        width: chooser.width - 32
        spacing: 16
        visible: chooser.autoSelected
        readonly property color ink: chooser.prefs.isBRB ? mainWindow.theme.disabledTextColor : mainWindow.theme.manTextColor
        Rectangle { width: parent.width; height: 1; color: "#D4D4D4" }
        Text {
            width: parent.width
            text: T.autoCameraPrefix
            font.pixelSize: 14 * mainWindow.syFontScale
            color: description.ink
        }
        Text {
            width: parent.width
            text: T.autoCameraDescription
            wrapMode: Text.WordWrap
            font.pixelSize: 12 * mainWindow.syFontScale
            color: description.ink
        }
    }
}
