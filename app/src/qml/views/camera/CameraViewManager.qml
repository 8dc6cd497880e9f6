import QtQuick
import stores 0.1
import "qrc:/src/qml/util/index.js" as U

// One CameraView per configured camera. Views are matched to configs by position; the set is
// reconciled only when the list's key (ids, devices, requested sizes) changes.
Item {
    id: manager

    readonly property var prefs: MainStore.appPrefs
    property var configs: []
    property string uniqueKey: ""
    readonly property alias count: views.count

    function keyOf(list) {
        return JSON.stringify((list || []).map(function(c) {
            return "cig:" + c.id + "cameraId:" + (c.camera ? c.camera.id : "")
                    + "resolution:" + (c.camera ? c.camera.resolution : "")
        }))
    }
    function updateUniqueID() {
        var key = keyOf(prefs.cameraList)
        if (key === uniqueKey)
            return
        uniqueKey = key
        configs = U.clone(prefs.cameraList || [])
    }
    function getCameraInstance(configId) {
        if (!configId || configId === "none")
            return null
        for (var i = 0; i < views.count; ++i) {
            var v = views.objectAt(i)
            if (v && v.configId === configId)
                return v
        }
        return null
    }
    function getConfigByConfigID(configId) { return U.getCameraConfig(configId) }
    function getNameInfoByConfigID(configId) {
        var names = prefs.cameraNames || []
        for (var i = 0; i < names.length; ++i)
            if (names[i].id === configId)
                return names[i]
        return null
    }
    function updateCameraStatus() {
        for (var i = 0; i < views.count; ++i)
            views.objectAt(i).showCamera()
    }
    function updateAllCameraResolution() {
        for (var i = 0; i < views.count; ++i)
            views.objectAt(i).updateCameraResolution()
    }

    Connections {
        target: manager.prefs
        function onCameraListChanged() {
            if (manager.prefs.canOpenCamera)
                manager.updateUniqueID()
        }
        function onCanOpenCameraChanged() {
            if (manager.prefs.canOpenCamera)
                manager.updateUniqueID()
        }
    }

    Instantiator {
        id: views
        model: manager.configs.length
        delegate: CameraView {
            required property int index
            cameraConfig: manager.configs[index]
        }
    }
}
