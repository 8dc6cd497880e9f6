import QtQuick

QtObject {
    property QtObject atom

    function setValue(cameraId, value, intercept) {
        var change = { ZoomMultiple: value }
        // Back at no zoom there is nothing to pan over.
        if (value === 1) {
            change.ControlHorizontal = 0
            change.ControlVertical = 0
        }
        atom.exec(cameraId, change, intercept)
    }
}
