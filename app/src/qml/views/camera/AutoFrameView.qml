import QtQuick
import QtQuick.Controls
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/autoFrameLogic.js" as A

// The auto frame card: the switch and the four framing presets of one camera.
Item {
    id: panel

    readonly property var prefs: MainStore.appPrefs
    property string camId: prefs.curCameraId
    property var exec: null
    property var cameraViews: null
    property var modelCache: null
    property var closeKeystonePop: null

    readonly property var record: { prefs.cameraList; return U.getCameraConfig(camId) }
    readonly property bool afSwitch: { record; return !!U.bind(camId, "AutoFrameSwitch") }
    readonly property bool gallerySwitch: { record; return !!U.bind(camId, "GallerySwitch") }
    readonly property bool autoFrameSwitchStatus: afSwitch || gallerySwitch
    readonly property int autoFramePartOfBody: { record; return U.bind(camId, "AutoFramePartOfBody", C.defCameraConfig.AutoFramePartOfBody) }
    readonly property bool isSelectGalleryInBody: autoFramePartOfBody === A.GALLERY
    readonly property var cameraInstance: cameraViews ? cameraViews.getCameraInstance(camId) : null
    readonly property bool isSupportMEP: cameraInstance ? !!cameraInstance.isSupportMEP : false
    readonly property bool useMEP: !!prefs.featureFlags["quillet-mepautoframe"] && isSupportMEP
    readonly property bool isShowAutoFrame: !prefs.noCamera
    readonly property bool brb: prefs.isBRB
    readonly property int compHeight: column.implicitHeight + 40
    readonly property var presetText: A.presetTexts(autoFramePartOfBody)
    property alias autoFrameSwitch: afToggle
    property alias presetRepeater: presets

    onCompHeightChanged: AppActions.setAFCompHeight(compHeight)
    Component.onCompleted: AppActions.setAFCompHeight(compHeight)

    function run(action) {
        if (!exec || !action)
            return
        var afExec = exec.autoFrame
        if (action.arg !== undefined)
            afExec[action.call](camId, action.arg)
        else
            afExec[action.call](camId)
    }

    function toggle() {
        var action = A.switchAction(afSwitch, gallerySwitch, autoFramePartOfBody, useMEP, prefs.isFaceDAReady)
        if (!afSwitch && !gallerySwitch && typeof closeKeystonePop === "function")
            closeKeystonePop()
        if (action.needsModel && modelCache && typeof modelCache.checkFaceDACache === "function")
            modelCache.checkFaceDACache(function() { panel.run(action) })
        else
            run(action)
    }

    function choose(preset) { run(A.presetAction(preset, useMEP)) }

    Column {
        id: column
        x: 20
        y: 20
        width: panel.width - 40
        spacing: 12
        visible: panel.isShowAutoFrame

        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, afToggle.implicitHeight)
            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: T.autoFrame
                font.pixelSize: 16 * mainWindow.syFontScale
                font.weight: Font.DemiBold
                color: mainWindow.theme.manTextColor
            }
            MySwitch {
                id: afToggle
                objectName: "autoFrameSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // Shows the store; a click asks, and the store answers.
                checked: panel.autoFrameSwitchStatus
                checkable: false
                enabled: !panel.brb && panel.prefs.canOpenCamera
                Accessible.name: T.autoFrame
                onClicked: panel.toggle()
                MyToolTip { text: T.disabledForBrb; disabled: !panel.brb }
            }
        }

        Row {
            id: tiles
            spacing: 8
            readonly property real tileWidth: (column.width - 3 * spacing) / 4
            Repeater {
                id: presets
                model: [
                    { preset: 1, icon: "qrc:/src/resources/af/af_wide.png", caption: T.autoFrameWide },
                    { preset: 2, icon: "qrc:/src/resources/af/af_portrait.png", caption: T.autoFramePortrait },
                    { preset: 3, icon: "qrc:/src/resources/af/af_tight.png", caption: T.autoFrameTight },
                    { preset: 4, icon: "qrc:/src/resources/af/af_gallery.png", caption: T.galleryViewLabel,
                      accessible: T.galleryLabel }
                ]
                delegate: Item {
                    id: tile
                    objectName: "autoFrameTile" + modelData.preset
                    readonly property bool marked: modelData.preset === A.GALLERY
                        ? panel.isSelectGalleryInBody && panel.gallerySwitch
                        : panel.autoFramePartOfBody === modelData.preset
                    width: tiles.tileWidth
                    height: picture.height + caption.implicitHeight + 6
                    enabled: panel.autoFrameSwitchStatus
                    opacity: enabled && marked && !panel.brb ? 1 : 0.6
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.accessible || modelData.caption

                    Rectangle {
                        id: picture
                        width: parent.width
                        height: width * 68 / 120
                        radius: 4
                        color: "transparent"
                        border.width: tile.marked ? 2 : 0
                        border.color: mainWindow.theme.themeColor
                        Image {
                            anchors.fill: parent
                            anchors.margins: 2
                            source: modelData.icon
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                    Text {
                        id: caption
                        anchors.top: picture.bottom
                        anchors.topMargin: 6
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: modelData.caption
                        font.pixelSize: 12 * mainWindow.syFontScale
                        // A long caption ("Galerieansicht" at large text) shrinks before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: !panel.autoFrameSwitchStatus || panel.brb ? mainWindow.theme.disabledTextColor
                                                                        : mainWindow.theme.manTextColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: panel.choose(modelData.preset)
                    }
                    MyToolTip { text: T.disabledForBrb; disabled: !panel.brb }
                }
            }
        }

        Text {
            objectName: "autoFramePresetName"
            visible: panel.autoFrameSwitchStatus && panel.presetText !== null
            text: panel.presetText ? T[panel.presetText.name] : ""
            font.pixelSize: 14 * mainWindow.syFontScale
            font.weight: Font.DemiBold
            color: mainWindow.theme.manTextColor
        }
        Text {
            objectName: "autoFramePresetDescription"
            width: parent.width
            visible: panel.autoFrameSwitchStatus && panel.presetText !== null
            wrapMode: Text.WordWrap
            text: panel.presetText ? T[panel.presetText.description] : ""
            font.pixelSize: 12 * mainWindow.syFontScale
            color: mainWindow.theme.secondaryTextColor
        }
    }
}
