pragma Singleton
import QtQuick

// Test stand-in of the feature-flag reader: `flags` is what the store would hold;
// `readable` false makes the readings fail; `pending` true keeps the asynchronous reading
// running until a test calls `finishReading()`.
QtObject {
    property var calls: []
    property var flags: ({})
    property bool readable: true
    property bool pending: false
    property var revised: null

    signal featureFlagChanged(var flag)
    signal initFeatureFlagFailed

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function initFeatureFlag() { record("initFeatureFlag", arguments); return readable }
    function initFeatureFlagAsync() {
        record("initFeatureFlagAsync", arguments)
        if (!pending)
            finishReading()
        return true
    }
    // What the reading thread reports when it ends.
    function finishReading() {
        pending = false
        if (readable)
            featureFlagChanged(flags)
        else
            initFeatureFlagFailed()
    }
    function getFeatureFlagsBySignal() {
        record("getFeatureFlagsBySignal", arguments)
        if (pending)
            return false
        featureFlagChanged(readable ? flags : ({}))
        if (readable)
            return true
        initFeatureFlagFailed()
        return false
    }
    function getFeatureFlags() { record("getFeatureFlags", arguments); return readable ? flags : ({}) }
    function reviseFeatureFlags(flag) { record("reviseFeatureFlags", arguments); revised = flag }
}
