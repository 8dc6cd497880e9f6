import QtQuick
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/keystoneLogic.js" as K

// Keystone over a camera preview: starts automatic or manual correction, and for manual
// correction lets the user place the four corners, seeded by the camera's corner detection.
Item {
    id: overlay

    readonly property var prefs: MainStore.appPrefs
    property string configId: ""
    property var cameraConfig: null
    property var cameraInstance: null
    property var exec: null
    // Cancels any pending manual edit (of this or another preview).
    property var closeKeystonePop: null
    property var toast: null
    // Called after a keystone has been applied (the control bar shows its tip).
    property var showKeystoneTip: null
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }

    readonly property int keystoneType: U.getKeystoneType(configId) || K.TYPE_AUTO
    readonly property string resolution: K.cameraResolution(cameraConfig ? cameraConfig.camera : null)
    readonly property real aspectRatio: K.aspectRatio(resolution)
    readonly property int rotateType: cameraConfig && cameraConfig.config ? (cameraConfig.config.Rotate || 0) : 0
    readonly property int angle: K.rotationAngle(rotateType)
    readonly property var ratio: K.resolutionRatio(area.width, area.height, resolution)
    readonly property bool following: followTimer ? followTimer.running : false
    property var handles: K.defaultHandles(area.width, area.height)
    property var dashPattern: [3, 2, 2]
    property var followState: ({ empty: 0, cache: null })
    property alias area: area
    // A manual edit is open; unlike `visible`, it does not follow a hidden parent.
    property bool editing: false
    property alias handleRepeater: handleRepeater
    // Corners put back before the camera's item exists (at start-up): handed to it once it does.
    property var waitingPoints: null

    property QtObject followTimer: null
    property QtObject rotateTimer: null

    visible: false

    onCameraInstanceChanged: {
        if (cameraInstance && waitingPoints)
            cameraInstance.ksInfo = { ksPoints: waitingPoints }
        waitingPoints = null
    }

    function log(e) { console.error("keystone:", e) }
    function toastText(text) {
        if (toast)
            toast.show(text, overlay, true)
    }

    function show() {
        if (!exec)
            return
        if (keystoneType === K.TYPE_MANUAL) {
            // First, so that a pending edit of this very overlay does not end the new one.
            if (typeof closeKeystonePop === "function")
                closeKeystonePop()
            visible = true
            editing = true
            resetHandles()
            // The stored correction stays until Accept replaces it, so that an edit ended any
            // other way, or by quitting, keeps it.
            startFollowing()
            AppActions.setFlattenPopInfo({ configId: configId, onAccept: onAccept, onCancel: onCancel })
            exec.keystone.openAutoForManual(configId)
        } else {
            exec.keystone.openAuto(configId)
            if (typeof showKeystoneTip === "function")
                showKeystoneTip()
            AppActions.setCameraKeystoneInfo({ configId: configId, rightResolution: resolution,
                                               type: K.TYPE_AUTO })
        }
    }

    function close(removeKSInfo) {
        try {
            if (removeKSInfo === true)
                AppActions.removeCameraKeystoneInfo(configId)
            waitingPoints = null
            hide()
            if (exec)
                exec.keystone.close(configId)
            AppActions.setFlattenPopInfo(null)
            if (cameraInstance)
                cameraInstance.clearKSInfo()
        } catch (e) {
            log(e)
        }
    }

    function showKeystone(ksInfo) {
        if (!ksInfo || !exec)
            return
        // An edit started, perhaps before a quit, made the camera's kind manual; the stored
        // correction that is applied again keeps its own.
        if (ksInfo.type && ksInfo.type !== U.getKeystoneType(configId))
            AppActions.setKeystoneType({ cameraId: configId, type: ksInfo.type })
        if (ksInfo.type === K.TYPE_AUTO && ksInfo.rightResolution) {
            exec.keystone.openAuto(configId)
            return
        }
        if (!ksInfo.points || !ksInfo.rightResolution)
            return
        var points = K.scalePoints(ksInfo.points, ksInfo.rightResolution, resolution)
        if (cameraInstance)
            cameraInstance.ksInfo = { ksPoints: points }
        else
            waitingPoints = points
        console.log("ksPoints", JSON.stringify(points))
        exec.keystone.openManual(configId)
    }

    function hide() {
        editing = false
        visible = false
    }

    function onAccept() {
        try {
            stopFollowing()
            var corners = K.cornersFromHandles(handles, ratio)
            var record = U.getCameraConfig(configId)
            var detecting = !!(record && record.config && record.config.KeystoneSwitch)
            if (K.isShapeOfCornersRegular(corners) || detecting) {
                var info = { configId: configId, points: U.clone(corners), rightResolution: resolution,
                             type: keystoneType }
                AppActions.setCameraKeystoneInfo(info)
                showKeystone(info)
                if (typeof showKeystoneTip === "function")
                    showKeystoneTip()
                hide()
            } else {
                toastText(T.ksApCheckTips)
            }
        } catch (e) {
            toastText(JSON.stringify(e))
        }
    }

    // Every end of an edit but Accept: the stored correction, if any, is applied again. A
    // feature that excludes keystone removes that record before it ends the edit.
    function onCancel() {
        close()
        var stored = storedRecord()
        if (stored)
            showKeystone(stored)
    }
    function storedRecord() {
        var list = prefs.cameraKeystoneInfos || []
        for (var i = 0; i < list.length; ++i)
            if (list[i].configId === configId)
                return U.clone(list[i])
        return null
    }

    function resetHandles() { handles = K.defaultHandles(area.width, area.height) }

    function moveHandlesTo(corners) {
        if (!visible)
            return
        handles = corners ? K.handlesFromCorners(corners, ratio) : K.defaultHandles(area.width, area.height)
    }

    function followTick() {
        var info = cameraInstance ? cameraInstance.ksInfo : null
        followState = K.followCorners(followState, info ? info.ksPoints : [])
        moveHandlesTo(followState.target)
    }

    function startFollowing() {
        followState = { empty: 0, cache: null }
        followTimer.restart()
    }
    function stopFollowing() {
        followState = { empty: 0, cache: null }
        followTimer.stop()
    }

    function dragged(index, x, y) {
        var list = handles.slice()
        list[index] = K.clampHandle(x, y, area.width, area.height)
        handles = list
        if (followTimer.running) {
            stopFollowing()
            exec.keystone.close(configId)
        }
    }

    onHandlesChanged: {
        if (following)
            dashPattern = dashPattern[0] === 3 ? [2, 2, 3] : [3, 2, 2]
        outline.requestPaint()
    }
    onVisibleChanged: {
        if (visible)
            return
        // Hidden with its parent (another page): the edit ends, the correction stays stored
        // for the parent's next showing.
        if (editing)
            close()
        if (prefs.flattenPopInfo && prefs.flattenPopInfo.configId === configId)
            AppActions.setFlattenPopInfo(null)
        stopFollowing()
    }
    onWidthChanged: cancelPending()
    onHeightChanged: cancelPending()
    // A rotated camera turns the overlay while it is made, before its timers exist.
    onAngleChanged: if (rotateTimer) rotateTimer.restart()

    function cancelPending() {
        if (typeof closeKeystonePop === "function")
            closeKeystonePop()
    }

    Component.onCompleted: {
        followTimer = timerComponent.createObject(overlay, { interval: 450, repeat: true })
        followTimer.triggered.connect(followTick)
        rotateTimer = timerComponent.createObject(overlay, { interval: 100, repeat: false })
        rotateTimer.triggered.connect(resetHandles)
    }

    Item {
        id: area
        objectName: "keystoneArea"
        readonly property var size: K.editArea(overlay.width, overlay.height, overlay.angle, overlay.aspectRatio)
        width: size.width
        height: size.height
        anchors.centerIn: parent
        rotation: overlay.angle

        Canvas {
            id: outline
            anchors.fill: parent
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                var points = K.sortPoints(K.handleCentres(overlay.handles))
                ctx.lineWidth = 2
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.strokeStyle = K.outlineColor(overlay.handles)
                ctx.setLineDash(overlay.dashPattern)
                ctx.lineDashOffset = -2
                ctx.beginPath()
                ctx.moveTo(points[0].x, points[0].y)
                for (var i = 1; i < points.length; ++i)
                    ctx.lineTo(points[i].x, points[i].y)
                ctx.closePath()
                ctx.stroke()
            }
        }

        Repeater {
            id: handleRepeater
            model: 4
            delegate: Rectangle {
                id: handle
                objectName: "keystoneHandle" + index
                readonly property var pos: overlay.handles[index]
                x: pos.x
                y: pos.y
                width: K.HANDLE_SIZE
                height: K.HANDLE_SIZE
                radius: K.HALF_HANDLE
                color: "#ffffff"
                border.width: 2
                border.color: K.COLOR_OK
                MouseArea {
                    anchors.fill: parent
                    property point grab
                    onPressed: function(mouse) { grab = Qt.point(mouse.x, mouse.y) }
                    onPositionChanged: function(mouse) {
                        var p = mapToItem(area, mouse.x, mouse.y)
                        overlay.dragged(index, p.x - grab.x, p.y - grab.y)
                        if (typeof globalToolTip !== "undefined")
                            globalToolTip.hide()
                    }
                }
            }
        }
    }
}
