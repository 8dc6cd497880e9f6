pragma Singleton
import QtQuick

// Test stand-in of the feature-flag reader: `flags` is what the store would hold;
// `readable` false makes the readings fail.
QtObject {
    property var calls: []
    property var flags: ({})
    property bool readable: true
    property var revised: null

    signal featureFlagChanged(var flag)
    signal initFeatureFlagFailed

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function initFeatureFlag() { record("initFeatureFlag", arguments); return readable }
    function initFeatureFlagAsync() {
        record("initFeatureFlagAsync", arguments)
        getFeatureFlagsBySignal()
        return true
    }
    function getFeatureFlagsBySignal() {
        record("getFeatureFlagsBySignal", arguments)
        if (readable)
            featureFlagChanged(flags)
        else
            initFeatureFlagFailed()
        return true
    }
    function getFeatureFlags() { record("getFeatureFlags", arguments); return readable ? flags : ({}) }
    function reviseFeatureFlags(flag) { record("reviseFeatureFlags", arguments); revised = flag }
}
