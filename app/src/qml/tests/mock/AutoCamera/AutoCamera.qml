import QtQuick
import BaseCamera 1.0

// Test stand-in of the automatic camera choice: keeps its candidates.
BaseCamera {
    property size size: Qt.size(1280, 720)
    property var candidates: []
    property bool selecting: false

    function addAICamera(camera) { record("addAICamera", arguments); candidates = candidates.concat([camera]); return 0 }
    function removeAICamera(camera) {
        record("removeAICamera", arguments)
        candidates = candidates.filter(function(c) { return c !== camera })
        return 0
    }
    function clearAICamera() { record("clearAICamera", arguments); candidates = []; return 0 }
    function openAutoCamera() { record("openAutoCamera", arguments); selecting = true; return 0 }
    function closeAutoCamera() { record("closeAutoCamera", arguments); selecting = false; return 0 }
}
