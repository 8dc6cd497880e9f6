pragma Singleton
import QtQuick

// Test stand-in of the first-launch work: `ready` maps a TransformInitType value to the
// answer of `initialize`; a test ends a kind of work by emitting its ready signal.
QtObject {
    property var calls: []
    property var ready: ({})
    property bool autoStartResult: true

    signal globalReady(bool result)
    signal backgroundReady(bool result)
    signal faceDAReady(bool result)
    signal faceSegReady(bool result)
    signal keystoneReady(bool result)
    signal algoReady(bool result)

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function initialize(type) { record("initialize", arguments); return ready[type] === true }
    function addAutoLauncherWithStartup() { record("addAutoLauncherWithStartup", arguments); return autoStartResult }
    function removeAutoLauncherWithStartup() { record("removeAutoLauncherWithStartup", arguments); return autoStartResult }
    function updateAutoLauncherWithStartup() { record("updateAutoLauncherWithStartup", arguments); return autoStartResult }
}
