import QtQuick

// Test stand-in of the camera item base: records its calls.
Item {
    property var calls: []
    property var videoSinks: []
    property bool cameraShow: true

    signal cameraAvailable

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }
    function callsOf(name) { return calls.filter(function(c) { return c.name === name }) }

    function addVideoSink(sink) { record("addVideoSink", arguments); videoSinks = videoSinks.concat([sink]) }
    function removeVideoSink(sink) {
        record("removeVideoSink", arguments)
        videoSinks = videoSinks.filter(function(s) { return s !== sink })
    }
    function clearVideoSink() { record("clearVideoSink", arguments); videoSinks = [] }
    function setCameraShow(show) { record("setCameraShow", arguments); cameraShow = show }
}
