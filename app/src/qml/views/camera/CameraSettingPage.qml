import QtQuick
import QtQuick.Controls
import stores 0.1
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/settingsPageLogic.js" as P
import "qrc:/src/qml/views"

// The camera settings page: the current camera's preview (with the camera list beside it on
// wide windows) over the feature cards, arranged by the window's size class.
Item {
    id: page

    readonly property var prefs: MainStore.appPrefs
    property string camId: prefs.curCameraId
    // The camera view manager, for the preview's status.
    property var cameraViews: null
    property var exec: null
    property var closeKeystonePop: null
    // The model-cache manager (deferred switches) and the dialog manager (file chooser).
    property var modelCache: null
    property var dialogs: null

    readonly property bool hasCamera: !prefs.noCamera
    readonly property bool small: prefs.screenSize === C.SCREEN_SIZE.SMALL
    readonly property int gap: P.GAP
    // Width of the preview row and of the cards: the drawer's content width.
    readonly property real contentWidth: drawer.previewWidth
    readonly property var row: P.previewRow(contentWidth, drawer.previewHeight, !small && hasCamera)
    readonly property var arrangement: P.cardLayout(prefs.screenSize, contentWidth, small && hasCamera, [
        { key: "autoFrame", shown: hasCamera, height: prefs.afCompHeight },
        { key: "enhance", shown: hasCamera, height: prefs.enhanceCompHeight },
        { key: "background", shown: hasCamera, height: prefs.backgroundCompHeignt }
    ])

    property alias preview: previewRow.preview
    property alias listCard: previewRow.listCard
    property alias drawerListCard: drawerListCard
    property alias autoFrameInstance: autoFrameCard
    property alias enhanceInstance: enhanceCard
    property alias backgroundInstance: backgroundCard
    property alias flickable: drawer
    property alias drawer: drawer
    property alias previewRow: previewRow
    property alias restoreView: restoreView
    property alias autoFrameView: autoFrameView
    property alias enhancementView: enhancementView
    property alias backgroundView: backgroundView
    property alias antiFlicker: antiFlicker

    component Card: Rectangle {
        property string title: ""
        radius: 7
        border.width: 1
        border.color: mainWindow.theme.cardBorderColor
        color: mainWindow.theme.cardBackgroundColor
        Text {
            x: 20
            y: 20
            text: parent.title
            font.pixelSize: 16 * mainWindow.syFontScale
            font.weight: Font.DemiBold
            color: mainWindow.theme.manTextColor
        }
    }

    MagicDrawer {
        id: drawer
        objectName: "cameraSettingDrawer"
        anchors.fill: parent
        isCameraSettingsPage: true
        videoPreviewComp: previewRow
        drawerContentComp: cards
        // Dragging over the picture pans or zooms it instead of scrolling the page.
        interactive: !page.preview.pointerOverBox
    }

    CameraPreviewAndSwitch {
        id: previewRow
        objectName: "cameraPreviewAndSwitch"
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        arrangement: page.row
        showList: !page.small && page.hasCamera
        cameraViews: page.cameraViews
        exec: page.exec
        enabled: !drawer.scrollBarActive
    }

    Item {
        id: cards
        width: parent ? parent.width : 0
        height: page.arrangement.restoreY + restoreView.height

        CameraListView {
            id: drawerListCard
            objectName: "drawerCameraListCard"
            readonly property var r: page.arrangement.list
            visible: r !== null
            x: r ? r.x : 0; y: r ? r.y : 0
            width: r ? r.width : 0; height: r ? r.height : 0
            cameraViews: page.cameraViews
        }
        Card {
            id: autoFrameCard
            objectName: "autoFrameCard"
            readonly property var r: page.arrangement.cards.autoFrame
            visible: page.hasCamera
            x: r.x; y: r.y; width: r.width; height: r.height
            AutoFrameView {
                id: autoFrameView
                anchors.fill: parent
                camId: page.camId
                exec: page.exec
                cameraViews: page.cameraViews
                modelCache: page.modelCache
                closeKeystonePop: page.closeKeystonePop
            }
        }
        Card {
            id: enhanceCard
            objectName: "enhanceCard"
            readonly property var r: page.arrangement.cards.enhance
            visible: page.hasCamera
            x: r.x; y: r.y; width: r.width; height: r.height
            EnhancementView {
                id: enhancementView
                anchors.fill: parent
                camId: page.camId
                exec: page.exec
                cameraViews: page.cameraViews
                modelCache: page.modelCache
            }
        }
        Card {
            id: backgroundCard
            objectName: "backgroundCard"
            readonly property var r: page.arrangement.cards.background
            visible: page.hasCamera
            x: r.x; y: r.y; width: r.width; height: r.height
            BackgroundView {
                id: backgroundView
                anchors.fill: parent
                camId: page.camId
                exec: page.exec
                cameraViews: page.cameraViews
                modelCache: page.modelCache
                dialogs: page.dialogs
                closeKeystonePop: page.closeKeystonePop
            }
        }
        // In whichever camera list card is shown.
        AntiFlicker {
            id: antiFlicker
            parent: page.small ? drawerListCard.antiFlickerSlot : listCard.antiFlickerSlot
            cameraViews: page.cameraViews
        }
        BRBAndRestoreView {
            id: restoreView
            y: page.arrangement.restoreY
            width: parent.width
            exec: page.exec
            cameraViews: page.cameraViews
            closeKeystonePop: page.closeKeystonePop
        }
    }
}
