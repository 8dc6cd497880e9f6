import QtQuick
import MultiCamera 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U

// The strip under the camera settings cards: "Restore Default" brings the current camera (or,
// on the studio page, every camera and the layout) back to the defaults.
Item {
    id: strip

    readonly property var prefs: MainStore.appPrefs
    property var exec: null
    property var cameraViews: null
    // Called first, to end a manual keystone edit.
    property var closeKeystonePop: null
    property int compHeight: 48
    property int lineNum: 1
    property alias restoreButton: button

    height: compHeight * lineNum

    function restore() {
        if (typeof closeKeystonePop === "function")
            closeKeystonePop()
        if (prefs.curPageId === C.studioID) {
            if (exec)
                exec.restore.restoreAllCameraConfig()
            var layout = U.clone(prefs.layoutConfig || C.defLayout)
            layout.type = C.LAYOUT_TYPE.PICTURE_IN_PICTRUE
            layout.fittingType = C.FITTING_TYPE.FitIn
            AppActions.setLayoutConfig(layout)
            AppActions.setIsMixerRestore(true)
        } else {
            if (exec)
                exec.restore.restoreCameraConfig(prefs.curCameraId)
            var view = cameraViews ? cameraViews.getCameraInstance(prefs.curCameraId) : null
            var first = C.antiFlickerList[0].value
            if (view && view.isSupportAntiFlicker && view.antiFlickerValue !== first)
                view.setAntiFlicker(first)
        }
        var resolutions = prefs.outputResolutions || []
        if (resolutions.length > 0)
            AppActions.setCameraResolution(resolutions[resolutions.length - 1])
        if (prefs.isBRB) {
            AppActions.setIsBRB(false)
            MultiCamera.stopBRBmode()
        }
    }

    MyButton {
        id: button
        objectName: "restoreDefaultButton"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        text: T.restoreDefaultText
        visible: !strip.prefs.noCamera
        enabled: strip.prefs.liveStatus === C.LIVE_STATUS.NONE && strip.prefs.recordStatus === C.RECORD_STATUS.NONE
        opacity: enabled ? 1 : 0.3
        onClicked: strip.restore()
    }
}
