import QtQuick
import BaseCamera 1.0

// Test stand-in of one processed camera: every assignment of `switches` is kept in
// `switchesHistory`; `setSize` answers like the real item (false for an unchanged request
// or without a device).
BaseCamera {
    property string deviceId: ""
    property var switches: ({})
    property var switchesHistory: []
    property var ksInfo: ({ ksPoints: [] })
    property size requestedSize: Qt.size(0, 0)
    property bool ratioNormal: true
    property bool setSizeCalled: false
    property bool setKSResult: true

    signal hardwareFunctionSpport(var info)
    signal cameraNotAvailable
    signal cameraOpenFailed
    signal effectStartFailed(string transform, var missingArchives, string unreadablePicture)
    signal videoFrameChanged
    signal sizeChanged(size size, int fps)

    property bool created: false
    Component.onCompleted: created = true
    onSwitchesChanged: {
        if (created)
            switchesHistory = switchesHistory.concat([JSON.parse(JSON.stringify(switches))])
    }

    function clearKSInfo() { record("clearKSInfo", arguments); ksInfo = { ksPoints: [] } }
    function setSize(size, normal) {
        record("setSize", arguments)
        if (setSizeCalled && normal === ratioNormal && size.height === requestedSize.height)
            return false
        setSizeCalled = true
        requestedSize = size
        ratioNormal = normal
        return deviceId !== ""
    }
    function update() { record("update", arguments) }
    function release() { record("release", arguments) }
    function clearVideoSinkListFrame() { record("clearVideoSinkListFrame", arguments) }
    function setKSVideoProAmpValue(key, value) { record("setKSVideoProAmpValue", arguments); return setKSResult }
}
