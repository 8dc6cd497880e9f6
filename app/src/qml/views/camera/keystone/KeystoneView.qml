import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/util/index.js" as U

// Keystone overlay of one preview: starts and ends the camera's keystone correction. Only
// what the control bar calls; the corner editing is added with the keystone panel.
Item {
    id: keystone

    property string configId: ""
    property var cameraConfig: null
    property var cameraInstance: null
    property var exec: null
    // The bar that hosts this overlay, for its keystone notice.
    property var controlBar: null
    readonly property int keystoneType: {
        void MainStore.appPrefs.keystoneType
        return U.getKeystoneType(configId) || 1
    }

    visible: false

    function show() {
        if (!exec)
            return
        if (keystoneType === 2) {
            visible = true
            exec.keystone.openAutoForManual(configId)
            return
        }
        exec.keystone.openAuto(configId)
        if (controlBar)
            controlBar.showCkTips()
        var camera = cameraConfig && cameraConfig.camera ? cameraConfig.camera : {}
        AppActions.setCameraKeystoneInfo({ configId: configId, type: 1,
                                           rightResolution: camera.realOpenResolution || camera.resolution || "1280x720" })
    }
    function close(removeKSInfo) {
        visible = false
        if (exec)
            exec.keystone.close(configId)
        if (removeKSInfo === true)
            AppActions.removeCameraKeystoneInfo(configId)
    }
    function showKeystone(ksInfo) {
        if (!exec || !ksInfo)
            return
        if (ksInfo.type === 2)
            exec.keystone.openManual(configId)
        else
            exec.keystone.openAuto(configId)
    }
    function hide() {
        visible = false
        AppActions.setFlattenPopInfo(null)
    }
}
