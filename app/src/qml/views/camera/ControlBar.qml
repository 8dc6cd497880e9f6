import QtQuick
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/controlBarLogic.js" as B

// The per-camera buttons of a video tile (rotate and keystone, or the inset's drag handle),
// with the tile's zoom control and keystone overlay. Fills its tile.
Item {
    id: controlBar

    readonly property var prefs: MainStore.appPrefs
    property var cameraViews: null
    property var exec: null
    // The tile this bar belongs to.
    property var tile: null
    property string configId: C.noneCameraID
    property string previewModel: "large"
    property var smallPreviewPosition: [0, 0]
    property int layoutSerial: -1
    property int layoutType: -1
    property string moduleName: "ControlBar"
    property var dragComp: null
    property real layoutW: 1
    property real layoutH: 1
    property bool isOutput: false
    property int previewType: C.PREVIEW_TYPE.Camera
    property bool hovered: false
    property Item cameraKeystoneParent: null
    // Makes the timers; tests give a fake clock's.
    property Component timerComponent: Component { Timer {} }
    property var now: function() { return Date.now() }
    // Makes sure the keystone model is ready before running its argument.
    property var cacheManager: typeof aiModelCacheManager !== "undefined" ? aiModelCacheManager : null
    property var closeKeystonePop: typeof mainWindow !== "undefined" && mainWindow.page ? mainWindow.page.closeKeystonePop
                                                                                        : null

    readonly property bool small: previewModel === "small"
    readonly property bool studio: layoutSerial >= 0
    readonly property var cameraConfig: {
        void prefs.cameraList // the record is looked up in it
        return cameraViews ? cameraViews.getConfigByConfigID(configId) : U.getCameraConfig(configId)
    }
    readonly property var switchesOf: cameraConfig && cameraConfig.config ? cameraConfig.config : ({})
    readonly property int keystoneType: {
        void prefs.keystoneType
        return U.getKeystoneType(configId) || B.KEYSTONE_AUTO
    }
    readonly property bool keystoneActive: (switchesOf.KeystoneTransformSwitch || 0) !== 0
    readonly property var buttons: B.buttons({
        small: small,
        rotate: switchesOf.Rotate || 0,
        keystoneOn: keystoneActive,
        keystoneType: keystoneType,
        confirmForThisCamera: !!prefs.flattenPopInfo && prefs.flattenPopInfo.configId === configId
    })
    readonly property bool rightSide: {
        if (small)
            return false
        if (LayoutMirroring.enabled)
            return true
        var pip = studio && layoutSerial === 0 && layoutType === C.LAYOUT_TYPE.PICTURE_IN_PICTRUE
        var pos = smallPreviewPosition || [0, 0]
        return pip && B.insetInLeftHalf(pos[0], layoutW, layoutW * 0.3)
    }
    readonly property var geometry: B.barGeometry({ small: small, tileWidth: width, tileHeight: height,
                                                    count: buttons.length, rightSide: rightSide })
    readonly property bool keystoneVisible: keystone.visible
    readonly property bool isControlBarHovered: barHover.hovered
    readonly property alias wheelZoomIn: zoom
    readonly property real keystoneTipsOpacity: notice.opacity
    property alias bar: bar
    property alias keystone: keystone
    property alias notice: notice
    property alias buttonRepeater: repeater
    property var noticeClose: null

    readonly property var restoreTimer: timerComponent.createObject(controlBar, { interval: 200, repeat: false })
    readonly property var zoomTimer: timerComponent.createObject(controlBar, { interval: 500, repeat: false })
    readonly property var noticeTimer: timerComponent.createObject(controlBar, { interval: 2000, repeat: false })
    property var pendingKeystone: null

    function cameraDescription() {
        return cameraConfig && cameraConfig.camera ? (cameraConfig.camera.description || "") : ""
    }
    function withKeystoneModel(run) {
        if (cacheManager && typeof cacheManager.checkKeystoneCache === "function")
            cacheManager.checkKeystoneCache(run)
        else
            run()
    }
    function startKeystone(type, event) {
        TQAnalytics.collectEvent(event)
        var button = buttons.filter(function(b) {
            return b.id === (type === B.KEYSTONE_AUTO ? B.BUTTON.AUTO_KEYSTONE : B.BUTTON.MANUAL_KEYSTONE)
        })[0]
        if (button && button.active) {
            keystone.close(true)
            return
        }
        withKeystoneModel(function() {
            if (typeof controlBar.closeKeystonePop === "function")
                controlBar.closeKeystonePop()
            keystone.close()
            AppActions.setKeystoneType({ cameraId: controlBar.configId, type: type })
            keystone.show()
        })
    }
    function clicked(button) {
        if (button.id === B.BUTTON.ROTATE) {
            if (exec)
                exec.rotate.rotate(configId, B.nextRotate(switchesOf.Rotate || 0))
        } else if (button.id === B.BUTTON.AUTO_KEYSTONE) {
            startKeystone(B.KEYSTONE_AUTO, C.ANALYTICS_TYPE.AutoKeystone)
        } else if (button.id === B.BUTTON.MANUAL_KEYSTONE) {
            startKeystone(B.KEYSTONE_MANUAL, C.ANALYTICS_TYPE.ManualKeystone)
        }
    }

    // A stored correction is put back when the bar shows what is on screen again.
    function checkKeystone() {
        var entry = B.keystoneEntry(prefs.cameraKeystoneInfos, configId)
        if (!entry)
            return
        var may = B.mayRestoreKeystone({
            visible: visible, configId: configId, curCameraId: prefs.curCameraId, studio: studio,
            layoutType: layoutType, curLayoutType: prefs.layoutConfig ? prefs.layoutConfig.type : -1,
            hasCamera: configId !== C.noneCameraID
        })
        if (!may)
            return
        pendingKeystone = entry
        restoreTimer.restart()
    }
    function showCkTips(onClose) {
        noticeClose = onClose
        notice.shown = true
        noticeTimer.restart()
    }

    onVisibleChanged: {
        if (!visible && buttons.some(function(b) { return b.id !== B.BUTTON.ROTATE && b.id !== B.BUTTON.DRAG && b.active }))
            keystone.close()
        checkKeystone()
    }
    Connections {
        target: controlBar.prefs
        function onIsBRBChanged() {
            if (!controlBar.prefs.isBRB)
                controlBar.checkKeystone()
        }
        // At start-up the bar can be made before its camera is the current one.
        function onCurCameraIdChanged() { controlBar.checkKeystone() }
    }
    Connections {
        target: controlBar.restoreTimer
        function onTriggered() {
            // An edit opened meanwhile keeps the correction off until it ends; a tile given
            // another camera meanwhile does not take this one's.
            var pending = controlBar.pendingKeystone
            if (pending && pending.configId === controlBar.configId && !keystone.editing)
                keystone.showKeystone(pending)
            controlBar.pendingKeystone = null
        }
    }
    Connections {
        target: zoom
        function onZoomMultipleChanged() { controlBar.zoomTimer.restart() }
    }
    Connections {
        target: controlBar.zoomTimer
        function onTriggered() {
            // A zoomed picture no longer matches the stored corners.
            if (zoom.zoomMultiple > 1 && B.keystoneEntry(controlBar.prefs.cameraKeystoneInfos, controlBar.configId))
                keystone.close(true)
        }
    }
    Connections {
        target: controlBar.noticeTimer
        function onTriggered() {
            notice.shown = false
            var done = controlBar.noticeClose
            controlBar.noticeClose = null
            if (typeof done === "function")
                done()
        }
    }
    Component.onCompleted: checkKeystone()
    // A tile that gets its camera after it was made.
    onConfigIdChanged: checkKeystone()

    CameraKeystone {
        id: keystone
        parent: controlBar.cameraKeystoneParent || controlBar
        anchors.fill: parent
        configId: controlBar.configId
        cameraConfig: controlBar.cameraConfig
        cameraInstance: controlBar.cameraViews ? controlBar.cameraViews.getCameraInstance(controlBar.configId) : null
        exec: controlBar.exec
        closeKeystonePop: controlBar.closeKeystonePop
        toast: typeof mainWindow !== "undefined" ? mainWindow.toast : null
        showKeystoneTip: function() { controlBar.showCkTips() }
        timerComponent: controlBar.timerComponent
    }

    WheelZoomIn {
        id: zoom
        anchors.fill: parent
        visible: !controlBar.small
        camId: controlBar.configId
        exec: controlBar.exec
        timerComponent: controlBar.timerComponent
        now: controlBar.now
        enabled: !controlBar.prefs.isBRB
        controlBarHovered: controlBar.isControlBarHovered
        opacity: controlBar.hovered || sliderActiveFocus ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
    }

    Rectangle {
        id: notice
        objectName: "keystoneNotice"
        property bool shown: false
        anchors.horizontalCenter: parent.horizontalCenter
        y: controlBar.height - 30 - height / 2
        width: noticeText.implicitWidth + 24
        height: 32
        radius: 4
        color: "#ffffff"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
        Text {
            id: noticeText
            anchors.centerIn: parent
            font.pixelSize: 14 * mainWindow.syFontScale
            color: "#333333"
            text: controlBar.keystoneType === B.KEYSTONE_MANUAL ? T.manualKs : T.autoKs
        }
    }

    Rectangle {
        id: bar
        objectName: "controlBar"
        x: controlBar.geometry.x
        y: controlBar.geometry.y
        width: controlBar.geometry.width
        height: controlBar.geometry.height
        radius: 4
        readonly property color card: mainWindow.theme.cardBackgroundColor
        color: Qt.rgba(card.r, card.g, card.b, 0.7)
        enabled: controlBar.visible && controlBar.opacity === 1
        border.color: "#DBDBDB"
        HoverHandler { id: barHover }

        Column {
            anchors.centerIn: parent
            Repeater {
                id: repeater
                // By count, so buttons of an unchanged list take their new data in place.
                model: controlBar.buttons.length
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property var entry: controlBar.buttons[index] || ({})
                    readonly property string tip: B.tipOf(entry, controlBar.prefs.isBRB, T)
                    readonly property bool usable: !controlBar.prefs.isBRB
                    objectName: entry.name || ""
                    width: B.CELL
                    height: B.buttonHeight(bar.height - B.OFFSET, controlBar.buttons.length)
                    Accessible.role: Accessible.Button
                    Accessible.name: tip + "_" + controlBar.cameraDescription()
                    function customClicked() { if (usable) controlBar.clicked(entry) }

                    Rectangle {
                        id: face
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: LayoutMirroring.enabled ? -4 : 0
                        width: 27
                        height: 27
                        radius: 4
                        color: cell.entry.active ? Qt.rgba(0, 0, 0, 0.1) : "transparent"
                        IconView {
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            icon: B.iconOf(cell.entry)
                            // Active pictures carry their own colours; the others follow the theme.
                            isAddEffect: !cell.entry.active || cell.entry.id === B.BUTTON.ROTATE
                            opacity: cell.usable ? 0.9 : 0.6
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: cell.usable ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                        enabled: cell.entry.id !== B.BUTTON.DRAG
                        onClicked: cell.customClicked()
                    }
                    DragHandler {
                        enabled: cell.entry.id === B.BUTTON.DRAG && !controlBar.isOutput && controlBar.studio
                        target: null
                        property point origin: Qt.point(0, 0)
                        onActiveChanged: {
                            var frame = controlBar.dragComp
                            if (!frame)
                                return
                            if (active) {
                                origin = Qt.point(frame.x, frame.y)
                                if (typeof globalToolTip !== "undefined")
                                    globalToolTip.hide()
                            } else if (controlBar.tile) {
                                controlBar.tile.resetMultiCam()
                            }
                        }
                        onTranslationChanged: {
                            var frame = controlBar.dragComp
                            if (!active || !frame)
                                return
                            var d = B.dragRatio(origin.x + translation.x, origin.y + translation.y,
                                                controlBar.layoutW, controlBar.layoutH, frame.width, frame.height)
                            frame.x = d.x
                            frame.y = d.y
                            AppActions.setSmallPreviewPositionRatio(d.ratio)
                        }
                    }
                    MyToolTip {
                        text: cell.tip
                        direction: cell.usable ? "top" : "right"
                        maxWidth: controlBar.small ? 180 : 250
                    }
                }
            }
        }
    }
}
