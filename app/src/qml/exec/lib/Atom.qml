import QtQuick
import "../../actions"
import "../../stores"
import "../../util/index.js" as U
import "rules.js" as Rules
import "atomLogic.js" as Logic

// Runs one feature-switch request: repeat guard, exclusion rules, store update and
// hand-over of the whole configuration to the camera.
QtObject {
    id: atom

    property QtObject constant
    // The camera view manager; without a view item for a camera nothing is handed over.
    property var cameraInstanceList: null
    // Milliseconds now; tests replace it with a fake clock.
    property var clock: function() { return Date.now() }
    property string cache: Logic.initialCache(Date.now())

    function getConflictInfoList(cameraId, configObj) {
        try {
            return Rules.conflictList(configObj)
        } catch (e) {
            console.error("exclusionCheck ERR:", e)
            return []
        }
    }

    function exec(cameraId, changeConfig, intercept) {
        try {
            var guard = Logic.repeatGuard(cache, clock(), Logic.parameterText(cameraId, changeConfig, intercept))
            if (!guard.accepted)
                return
            cache = guard.cache

            var own = getConflictInfoList(cameraId, changeConfig)
            if (own.length > 0) {
                console.error(JSON.stringify(own) + " are mutually exclusive")
                return
            }
            var record = U.getCameraConfig(cameraId)
            if (!record) {
                console.error("exec: err: no camera configuration for", cameraId)
                return
            }
            var outcome = Logic.resolve(record.config, changeConfig)
            if (outcome.conflicts.length === 0) {
                handOver(cameraId, record, outcome.config)
                return
            }
            outcome.closed.forEach(function(key) {
                var action = constant ? constant.onConflictsClosed[key] : undefined
                if (typeof action === "function")
                    action(cameraId)
            })
            if (typeof intercept === "function") {
                try {
                    intercept({
                        cameraId: cameraId,
                        exec: changeConfig,
                        conflictInfo: outcome.conflicts,
                        next: function() { handOver(cameraId, record, outcome.config) }
                    })
                } catch (e) {
                    console.error("exec: intercept err", e)
                }
                return
            }
            handOver(cameraId, record, outcome.config)
        } catch (e) {
            console.error("exec: err:", e)
        }
    }

    function handOver(cameraId, record, finalConfig) {
        var view = cameraInstanceList ? cameraInstanceList.getCameraInstance(cameraId) : null
        if (!view)
            return
        var updated = U.clone(record)
        updated.config = finalConfig
        AppActions.updateCameraConfig(updated)
        // Straight to the camera item: a view still being made (the camera list was just
        // rebuilt) does not pass writes through its aliases yet.
        if (view.cvcamera)
            view.cvcamera.switches = finalConfig
        else
            view.switches = finalConfig
        AppActions.checkBatteryUsage(updated)
    }
}
