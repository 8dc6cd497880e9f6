import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T

// The power-line frequency of the current camera. Quick changes settle for 100 ms.
Row {
    id: antiFlicker

    readonly property var prefs: MainStore.appPrefs
    // The current camera's view.
    property var cameraView: null
    property Component timerComponent: Component { Timer {} }
    readonly property var choices: C.antiFlickerList
    property alias comboBox: box

    readonly property var applyTimer: timerComponent.createObject(antiFlicker, { interval: 100, repeat: false })

    function indexOfValue() {
        if (!cameraView)
            return choices.length - 1
        for (var i = 0; i < choices.length; ++i)
            if (choices[i].value === cameraView.antiFlickerValue)
                return i
        return -1
    }
    function choose(index) {
        console.log("Change anti flicker: " + JSON.stringify(choices[index]) + " " + prefs.curCameraId)
        applyTimer.restart()
    }
    Connections {
        target: antiFlicker.applyTimer
        function onTriggered() {
            var entry = antiFlicker.choices[box.currentIndex]
            if (!entry || !antiFlicker.cameraView)
                return
            TQAnalytics.collectEvent(Object.assign({}, C.ANALYTICS_TYPE.AntiFlickerChange, { EventPar2: entry.value }))
            antiFlicker.cameraView.setAntiFlicker(entry.value)
        }
    }

    spacing: 8
    height: 40

    ComboBox {
        id: box
        objectName: "antiFlickerBox"
        anchors.verticalCenter: parent.verticalCenter
        width: 180
        height: 32
        model: antiFlicker.choices.map(function(c) { return T.antiFlicker + " " + (c.value === 1 ? T.antiFlicker50HZ : T.antiFlicker60HZ) })
        currentIndex: {
            void [antiFlicker.cameraView, antiFlicker.cameraView ? antiFlicker.cameraView.antiFlickerValue : 0]
            return antiFlicker.indexOfValue()
        }
        onActivated: function(index) { antiFlicker.choose(index) }
        MyToolTip {
            text: T.disabledForBrb
            disabled: !antiFlicker.prefs.isBRB
        }
    }
    InformationIcon {
        anchors.verticalCenter: parent.verticalCenter
        tips: T.antiFlickerTips
        tipsMaxWidth: 320
    }
}
