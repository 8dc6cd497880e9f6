pragma Singleton
import QtQuick

// Test stand-in of the camera list: `devices` is the scripted device list; until
// `gathered` is true, asking for the list by signal answers false, as before the first scan.
QtObject {
    property var calls: []
    property var devices: []
    property bool gathered: true

    signal cameraListChanged(var list)

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function updateCameraListAsync() {
        record("updateCameraListAsync", arguments)
        cameraListChanged(devices)
        return true
    }
    function getCameraListBySignal() {
        record("getCameraListBySignal", arguments)
        if (!gathered)
            return false
        cameraListChanged(devices)
        return true
    }
}
