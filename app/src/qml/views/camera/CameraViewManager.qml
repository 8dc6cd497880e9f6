import QtQuick
import stores 0.1
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/components/common"

// One CameraView per configured camera. The set is reconciled only when the list's key (ids,
// devices, requested sizes) changes: a camera that joins or leaves creates or destroys its own
// view and the others keep theirs (and their open cameras); with as many views as configs each
// view takes the config at its position.
Item {
    id: manager

    readonly property var prefs: MainStore.appPrefs
    property var configs: []
    property string uniqueKey: ""
    readonly property alias count: views.count
    readonly property alias failureNotice: failureNotice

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
        var next = U.clone(prefs.cameraList || [])
        configs = next
        reconcile(next)
    }
    function reconcile(next) {
        var ids = next.map(function(c) { return c.id })
        var i
        if (viewModel.count === next.length) {
            for (i = 0; i < next.length; ++i)
                if (viewModel.get(i).assignedId !== ids[i])
                    viewModel.setProperty(i, "assignedId", ids[i])
            return
        }
        for (i = viewModel.count - 1; i >= 0; --i)
            if (ids.indexOf(viewModel.get(i).assignedId) < 0)
                viewModel.remove(i)
        var held = []
        for (i = 0; i < viewModel.count; ++i)
            held.push(viewModel.get(i).assignedId)
        ids.forEach(function(id) {
            if (held.indexOf(id) < 0)
                viewModel.append({ assignedId: id })
        })
    }
    function configById(id) {
        for (var i = 0; i < configs.length; ++i)
            if (configs[i].id === id)
                return configs[i]
        return null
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

    // The cameras' failures of one moment make one notice.
    FailureNotice { id: failureNotice }
    ListModel { id: viewModel }
    Instantiator {
        id: views
        model: viewModel
        delegate: CameraView {
            required property string assignedId
            cameraConfig: manager.configById(assignedId)
            failureNotice: manager.failureNotice
        }
    }
}
