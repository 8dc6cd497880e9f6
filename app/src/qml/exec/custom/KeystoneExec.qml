import QtQuick

QtObject {
    property QtObject atom

    function openAuto(cameraId) { atom.exec(cameraId, { KeystoneSwitch: 1, KeystoneTransformSwitch: 1 }) }
    function openManual(cameraId) { atom.exec(cameraId, { KeystoneSwitch: 0, KeystoneTransformSwitch: 1 }) }
    // Corner detection without correction, while the user edits the corners.
    function openAutoForManual(cameraId) { atom.exec(cameraId, { KeystoneSwitch: 1, KeystoneTransformSwitch: 0 }) }
    function lockAuto(cameraId) { atom.exec(cameraId, { KeystoneSwitch: 0, KeystoneTransformSwitch: 1 }) }
    function close(cameraId) { atom.exec(cameraId, { KeystoneSwitch: 0, KeystoneTransformSwitch: 0 }) }
}
