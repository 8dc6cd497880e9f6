import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/index.js" as U
import "qrc:/src/qml/util/enhancementLogic.js" as E

// The current camera's power-line frequency (50 or 60 Hz), where the camera has that control.
Item {
    id: antiFlicker

    readonly property var prefs: MainStore.appPrefs
    property var cameraViews: null
    // Tests hand in timers of a fake clock.
    property Component timerComponent: Component { Timer {} }

    readonly property var list: prefs.antiFlickerList
    readonly property var cameraView: cameraViews ? cameraViews.getCameraInstance(prefs.curCameraId) : null
    readonly property bool busy: prefs.recordStatus !== C.RECORD_STATUS.NONE || prefs.liveStatus !== C.LIVE_STATUS.NONE
    property QtObject applyTimer: null
    property alias combo: combo

    visible: !!cameraView && !!cameraView.isSupportAntiFlicker
    enabled: !prefs.isBRB && !busy
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function choose(index) {
        console.log("Change anti flicker: ", JSON.stringify(list[index]), prefs.curCameraId)
        if (!applyTimer) {
            applyTimer = timerComponent.createObject(antiFlicker, { interval: 100, repeat: false })
            applyTimer.triggered.connect(apply)
        }
        applyTimer.restart()
    }

    // Only the last of quick choices reaches the camera.
    function apply() {
        var entry = list[combo.currentIndex]
        if (!entry || !cameraView)
            return
        var event = U.clone(C.ANALYTICS_TYPE.AntiFlickerChange)
        event.EventPar2 = entry.value
        TQAnalytics.collectEvent(event)
        cameraView.setAntiFlicker(entry.value)
    }

    Row {
        id: row
        spacing: 6
        MyComboBox {
            id: combo
            objectName: "antiFlickerCombo"
            model: antiFlicker.list
            textRole: "displayName"
            currentIndex: E.antiFlickerIndex(antiFlicker.list, antiFlicker.cameraView)
            displayText: currentIndex >= 0 ? T.antiFlicker + " " + antiFlicker.list[currentIndex].displayName : T.antiFlicker
            Accessible.name: T.antiFlicker
            onActivated: function(index) { antiFlicker.choose(index) }
            MyToolTip { text: T.disabledForBrb; disabled: !antiFlicker.prefs.isBRB }
        }
        InformationIcon {
            anchors.verticalCenter: parent.verticalCenter
            tips: T.antiFlickerTips
            tipsMaxWidth: 320
        }
    }
}
