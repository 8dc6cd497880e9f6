import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// The camera picker card, with the output resolution and a place for the anti-flicker choice.
Rectangle {
    id: card

    readonly property var prefs: MainStore.appPrefs
    // The camera view manager.
    property var cameraViews: null
    property Component timerComponent: Component { Timer {} }
    readonly property var cameraView: {
        void [prefs.cameraList, cameraViews ? cameraViews.configs : null, cameraViews ? cameraViews.count : 0] // views follow the list
        return cameraViews ? cameraViews.getCameraInstance(prefs.curCameraId) : null
    }
    readonly property bool showResolution: prefs.canOpenCamera && !prefs.noCamera
    readonly property bool showAntiFlicker: cameraView !== null && cameraView.isSupportAntiFlicker
    // Changing these re-opens or re-tunes the camera, which a recording or stream must not see.
    readonly property bool controlsEnabled: !prefs.isBRB && prefs.liveStatus === C.LIVE_STATUS.NONE
                                            && prefs.recordStatus === C.RECORD_STATUS.NONE
    property alias picker: picker
    property alias separator: separator
    property alias outputResolution: outputResolution
    property alias antiFlickerSlot: antiFlickerSlot

    radius: 7
    border.width: 1
    border.color: mainWindow.theme.cardBorderColor
    color: mainWindow.theme.cardBackgroundColor

    Item {
        id: pickerArea
        x: 20 - picker.hPadding
        y: 24 - picker.vPadding
        width: parent.width - 2 * x
        height: controls.y - y - 8
        DataPicker {
            id: picker
            objectName: "cameraPicker"
            list: card.prefs.cameraNames || []
            selectedID: card.prefs.curCameraId || ""
            label: T.cameras
            enabled: !card.prefs.isBRB
            onSelect: function(item) {
                AppActions.setCurCameraId(item.id)
                AppActions.checkBatteryUsage(null)
            }
        }
    }
    Column {
        id: controls
        x: 20
        width: parent.width - 40
        y: parent.height - 24 - height
        spacing: 8
        Rectangle {
            id: separator
            width: parent.width
            height: 1
            color: "#D4D4D4"
            visible: card.showResolution || card.showAntiFlicker
        }
        OutputResolution {
            id: outputResolution
            visible: card.showResolution
            enabled: card.controlsEnabled
            timerComponent: card.timerComponent
        }
        // The page puts its one anti-flicker choice into whichever list card is shown.
        Item {
            id: antiFlickerSlot
            width: childrenRect.width
            height: childrenRect.height
            visible: card.showAntiFlicker
        }
    }
}
