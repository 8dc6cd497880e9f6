import QtQuick
import QtQuick.Controls
import EnvManager 1.0
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/components/framing"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/enhancementLogic.js" as E

// The enhancement card: the master switch and, under it, the lighting, tone, eye contact and
// appearance filter of one camera.
Item {
    id: panel

    readonly property var prefs: MainStore.appPrefs
    property string camId: prefs.curCameraId
    property var exec: null
    property var cameraViews: null
    property var modelCache: null
    // Where a refusal is told; the root window's toast.
    property var toast: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.toast : null
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }

    readonly property var record: { prefs.cameraList; return U.getCameraConfig(camId) }
    function stored(key) { return record && record.config ? record.config[key] : undefined }
    readonly property bool enhanceOn: !!stored("AutoSceneSwitch")
    readonly property bool brb: prefs.isBRB
    readonly property bool enableBtn: enhanceOn && prefs.canOpenCamera && !brb
    readonly property var cameraInstance: cameraViews ? cameraViews.getCameraInstance(camId) : null
    readonly property bool isSupHDLowLight: cameraInstance ? !!cameraInstance.isSupportHardwareLowLight : false
    readonly property bool isSupportMEP: cameraInstance ? !!cameraInstance.isSupportMEP : false
    readonly property bool mirror: typeof layoutRight2Left !== "undefined" ? !!layoutRight2Left : false
    readonly property int compHeight: column.implicitHeight + 40
    property QtObject restartTimer: null
    property alias enhanceSwitch: enhanceSwitch
    property alias backlightSwitch: backlightSwitch
    property alias lowLightSwitch: lowLightSwitch
    property alias naturalToneSwitch: naturalToneSwitch
    property alias eyeContactRow: eyeContactRow
    property alias smoothingSlider: smoothingSlider

    LayoutMirroring.enabled: mirror
    LayoutMirroring.childrenInherit: true

    onCompHeightChanged: AppActions.setEnhanceCompHeight(compHeight)
    Component.onCompleted: AppActions.setEnhanceCompHeight(compHeight)

    function startRestartTimer() {
        if (!restartTimer) {
            restartTimer = timerComponent.createObject(panel, { interval: 600, repeat: false })
            restartTimer.triggered.connect(function() { EnvManager.restartApp() })
        }
        restartTimer.restart()
    }

    function whenReady(ready, check, fn) {
        if (!ready && modelCache && typeof modelCache[check] === "function")
            modelCache[check](fn)
        else
            fn()
    }

    function toggleEnhance() {
        if (!exec)
            return
        if (enhanceOn) {
            exec.enhancement.close(camId)
            exec.enhancement.closeSkinSmoothing(camId)
            return
        }
        whenReady(prefs.isFaceDAReady, "checkFaceDACache", function() {
            exec.enhancement.setSkinSmoothing(camId, stored("SkinSmoothing") || 0)
            exec.enhancement.open(camId)
        })
    }

    function toggle(key, openName, closeName) {
        if (!exec)
            return
        if (stored(key))
            exec.enhancement[closeName](camId)
        else
            exec.enhancement[openName](camId)
    }

    function toggleLowLight() {
        if (!E.lowLightNeedsRestart(isSupHDLowLight)) {
            toggle("AutoSceneLowLight", "openLowLight", "closeLowLight")
            return
        }
        AppActions.showDialog({
            type: "dialog", titleText: T.dialogAttention, contentText: T.restartAlert,
            affirmativeText: T.layoutGuideContinue, negativeText: T.cancel, modal: true,
            affirmativeFunc: function() { panel.continueLowLight() }
        })
    }

    // The restart would end a recording or a live stream: refused while one runs.
    function continueLowLight() {
        if (!E.canRestart(prefs.recordStatus, prefs.liveStatus, C.RECORD_STATUS.NONE, C.LIVE_STATUS.NONE)) {
            console.log("Low light change refused: a recording or live stream is running")
            if (toast)
                toast.show(T.restartRefusedWhileRunning, null, true)
            return
        }
        toggle("AutoSceneLowLight", "openLowLight", "closeLowLight")
        startRestartTimer()
    }

    function toggleNaturalTone() {
        if (!exec)
            return
        if (stored("AutoSceneColorCorrection")) {
            exec.enhancement.closeAutoSceneColorCorrection(camId)
            return
        }
        whenReady(prefs.isFaceSegReady, "checkFaceSegCache", function() {
            exec.enhancement.openAutoSceneColorCorrection(camId)
        })
    }

    component SwitchRow: Item {
        id: row
        property string label: ""
        property string tips: ""
        property int tipsWidth: 300
        property bool showTips: tips !== ""
        property alias control: toggle
        property bool rowEnabled: panel.enableBtn
        property bool checkedState: false
        signal toggled
        width: column.width
        height: Math.max(text.implicitHeight, toggle.implicitHeight)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                id: text
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                font.pixelSize: 14 * mainWindow.syFontScale
                color: row.rowEnabled ? mainWindow.theme.manTextColor : mainWindow.theme.disabledTextColor
            }
            InformationIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.showTips
                tips: row.tips
                tipsMaxWidth: row.tipsWidth
            }
        }
        MySwitch {
            id: toggle
            objectName: row.objectName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // Shows the store; the click handler decides from the state before the click.
            checkable: false
            checked: row.checkedState
            enabled: row.rowEnabled
            Accessible.name: row.label
            onClicked: row.toggled()
            MyToolTip { text: T.disabledForBrb; disabled: !panel.brb }
        }
    }

    Column {
        id: column
        x: 20
        y: 20
        width: panel.width - 40
        spacing: 10

        SwitchRow {
            id: enhanceSwitch
            objectName: "enhanceRow"
            label: T.enhance
            rowEnabled: !panel.brb && panel.prefs.canOpenCamera
            checkedState: panel.enhanceOn
            onToggled: panel.toggleEnhance()
        }
        SwitchRow {
            id: backlightSwitch
            objectName: "backlightRow"
            label: T.enhanceBacklight
            checkedState: { panel.record; return !!panel.stored("AutoSceneBackLight") }
            onToggled: panel.toggle("AutoSceneBackLight", "openBackLight", "closeBackLight")
        }
        SwitchRow {
            id: lowLightSwitch
            objectName: "lowLightRow"
            label: T.enhanceLowLight
            tips: T.enhanceLowLightTips
            showTips: panel.isSupHDLowLight
            checkedState: { panel.record; return !!panel.stored("AutoSceneLowLight") }
            onToggled: panel.toggleLowLight()
        }
        SwitchRow {
            id: naturalToneSwitch
            objectName: "naturalToneRow"
            label: T.skinCorrection
            tips: T.skinColorTips
            checkedState: { panel.record; return !!panel.stored("AutoSceneColorCorrection") }
            onToggled: panel.toggleNaturalTone()
        }
        SwitchRow {
            id: eyeContactRow
            objectName: "eyeContactRow"
            visible: panel.isSupportMEP
            label: T.eyeContact
            tips: T.aprDirect
            checkedState: { panel.record; return !!panel.stored("EyeContactSwitch") }
            onToggled: panel.toggle("EyeContactSwitch", "openEyeContact", "closeEyeContact")
        }
        ScaleSlider {
            id: smoothingSlider
            objectName: "smoothingSlider"
            sliderLabel: T.skinSmoothing
            bindSliderValue: "SkinSmoothing"
            camId: panel.camId
            parentWidth: column.width
            directionLabel: "top"
            snapModeArg: Slider.SnapAlways
            enableBtn: panel.enableBtn
            moveHandle: function(id, value) { if (panel.exec) panel.exec.enhancement.setSkinSmoothing(id, value) }
            onRelease: function(position) {
                var event = U.clone(C.ANALYTICS_TYPE.ApperanceFilterChange)
                event.EventPar2 = Math.round(position)
                TQAnalytics.collectEvent(event)
            }
            MyToolTip { text: T.disabledForBrb; disabled: !panel.brb }
        }
    }
}
