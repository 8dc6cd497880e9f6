import QtQuick
import "../../actions"
import "../../stores"
import "rules.js" as Rules

// The rule tables of the feature-switch layer, and what follows when a conflict closes a key.
QtObject {
    readonly property var exclusiveRule: Rules.exclusiveRule
    readonly property var attrType: Rules.attrType
    readonly property var attrCloseValue: Rules.attrCloseValue

    function keystoneCorrectionClosed(cameraId) {
        // The camera's keystone record is forgotten along with its correction.
        AppActions.removeCameraKeystoneInfo(cameraId)
    }
    function keystoneDetectionClosed(cameraId) {
        // A manual corner edit in progress is cancelled. On its own camera the feature that
        // closed the detection excludes the correction too, so the edit must not bring the
        // stored one back.
        var pending = MainStore.appPrefs.flattenPopInfo
        if (!pending || typeof pending.onCancel !== "function")
            return
        if (pending.configId === cameraId)
            keystoneCorrectionClosed(cameraId)
        pending.onCancel()
    }
    readonly property var onConflictsClosed: ({
        KeystoneTransformSwitch: keystoneCorrectionClosed,
        KeystoneSwitch: keystoneDetectionClosed
    })
}
