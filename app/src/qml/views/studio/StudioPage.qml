import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"
import ".."
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/studioLogic.js" as S

// The "Mixer" tab: the composed picture on top, the layout, the two sources and the output
// resolution below it.
MagicDrawer {
    id: studio

    readonly property var prefs: MainStore.appPrefs
    property var closeKeystonePop: function() {}
    readonly property var mixerView: videoPreviewComp
    readonly property var cards: drawerContentComp

    function updateLayoutSource(index, update) {
        closeKeystonePop()
        AppActions.setLayoutConfig(S.updateLayoutSource(prefs.layoutConfig, index, update))
        AppActions.setIsNeedUpdateCamera(true)
    }

    isCameraSettingsPage: false
    // Put into the drawer's preview and content areas by the drawer.
    videoPreviewComp: MixerView {
        anchors.fill: parent
        drawer: studio
    }
    drawerContentComp: Item {
            id: cardsItem
            readonly property bool small: studio.prefs.screenSize === C.SCREEN_SIZE.SMALL
            readonly property var sizes: S.drawerCards(width, small, chooser.compHeight)
            readonly property bool brb: studio.prefs.isBRB
            property alias layoutCard: layoutCard
            property alias chooser: chooser
            property alias sourceCard1: sourceCard1
            property alias sourceCard2: sourceCard2
            property alias picker1: picker1
            property alias picker2: picker2
            property alias resolutionRow: resolutionRow
            property alias outputResolution: outputResolution
            width: parent ? parent.width : 0
            height: flow.height

            component Card: Rectangle {
                radius: 4
                color: mainWindow.theme.cardBackgroundColor
                border.color: mainWindow.theme.cardBorderColor
            }

            Flow {
                id: flow
                width: parent.width
                spacing: 16
                bottomPadding: 6
                Card {
                    id: layoutCard
                    width: cardsItem.sizes.layout.width
                    height: cardsItem.sizes.layout.height
                    StudioLayout {
                        id: chooser
                        anchors.fill: parent
                        enabled: !cardsItem.brb
                        closeKeystonePop: studio.closeKeystonePop
                    }
                }
                Card {
                    id: sourceCard1
                    width: cardsItem.sizes.source1.width
                    height: cardsItem.sizes.source1.height
                    DataPicker {
                        id: picker1
                        label: T.sourceOne
                        list: studio.prefs.cameraNames || []
                        selectedID: S.sourceAt(studio.prefs.layoutConfig, 0) ? S.sourceAt(studio.prefs.layoutConfig, 0).configId : ""
                        columnItemHeight: 38
                        enabled: !cardsItem.brb
                        onSelect: function(item) {
                            studio.updateLayoutSource(0, { type: C.SOURCE_TYPE.VIDEO_CAPTURE_DEVICE, configId: item.id })
                        }
                    }
                }
                Card {
                    id: sourceCard2
                    width: cardsItem.sizes.source2.width
                    height: cardsItem.sizes.source2.height
                    DataPicker {
                        id: picker2
                        label: T.sourceTwo
                        list: studio.prefs.cameraNames || []
                        selectedID: S.sourceAt(studio.prefs.layoutConfig, 1) ? S.sourceAt(studio.prefs.layoutConfig, 1).configId : ""
                        columnItemHeight: 38
                        enabled: !cardsItem.brb
                        onSelect: function(item) {
                            studio.updateLayoutSource(1, { type: C.SOURCE_TYPE.VIDEO_CAPTURE_DEVICE, configId: item.id })
                        }
                    }
                }
                Item {
                    id: resolutionRow
                    width: flow.width
                    height: 40
                    visible: studio.prefs.canOpenCamera && !studio.prefs.noCamera
                    OutputResolution {
                        id: outputResolution
                        anchors.right: parent.right
                        height: 40
                        enabled: !cardsItem.brb && studio.prefs.liveStatus === C.LIVE_STATUS.NONE
                                 && studio.prefs.recordStatus === C.RECORD_STATUS.NONE
                    }
                }
            }
        }
}
