import QtQuick
import MultiCamera 1.0

// Canvas placement of camera items on the multi-camera singleton. A rectangle that was already
// sent for an item is not sent again.
Item {
    id: multi

    readonly property var instance: MultiCamera
    property var lastPlaces: ({})

    function placeKey(camera) { return String(camera) }
    function addCamera(camera, rect, z) {
        if (!camera)
            return
        var text = rect.x + "," + rect.y + "," + rect.width + "," + rect.height + "," + z
        var key = placeKey(camera)
        if (lastPlaces[key] === text)
            return
        lastPlaces[key] = text
        MultiCamera.updateCamera(camera, rect, z)
    }
    function removeCamera(camera) {
        if (!camera)
            return
        MultiCamera.removeCamera(camera)
        delete lastPlaces[placeKey(camera)]
    }
    function setLayoutSize(w, h) { MultiCamera.canvasResolution = Qt.size(w, h) }
}
