import QtQuick

QtObject {
    property QtObject atom

    function setValue(cameraId, ch, cv) { atom.exec(cameraId, { ControlHorizontal: ch, ControlVertical: cv }) }
}
