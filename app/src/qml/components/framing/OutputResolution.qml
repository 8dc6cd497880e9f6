import QtQuick
import QtQuick.Controls
import TQAnalytics 1.0
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/components/base"
import "qrc:/src/qml/constants/Constants.js" as C
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/util/framingLogic.js" as F

// The output resolution choice. Quick changes settle for 100 ms before the cameras re-open.
Row {
    id: output

    readonly property var prefs: MainStore.appPrefs
    property Component timerComponent: Component { Timer {} }
    readonly property var current: prefs.layoutConfig ? prefs.layoutConfig.resolution : null
    property alias comboBox: box

    readonly property var applyTimer: timerComponent.createObject(output, { interval: 100, repeat: false })

    function choose(index) {
        var entry = (prefs.outputResolutions || [])[index]
        if (!F.resolutionChoiceChanges(entry, current))
            return
        console.log("Change output resolution: " + JSON.stringify(entry))
        applyTimer.restart()
        TQAnalytics.collectEvent(Object.assign({}, C.ANALYTICS_TYPE.ResolutionChange, {
            EventPar2: F.resolutionCode(entry.resolution, C.ANALYTICS_RESOLUTION, C.ANALYTICS_RESOLUTION_OTHER)
        }))
    }
    Connections {
        target: output.applyTimer
        function onTriggered() {
            var entry = (output.prefs.outputResolutions || [])[box.currentIndex]
            if (entry)
                AppActions.setCameraResolution(entry)
        }
    }

    spacing: 8
    height: 40

    MyComboBox {
        id: box
        objectName: "outputResolutionBox"
        anchors.verticalCenter: parent.verticalCenter
        height: 32
        model: (output.prefs.outputResolutions || []).map(function(e) { return F.resolutionLabel(e, C.autoResolutionId) })
        currentIndex: F.indexOfId(output.prefs.outputResolutions, output.current ? output.current.id : -1)
        onActivated: function(index) { output.choose(index) }
        MyToolTip {
            text: T.disabledForBrb
            disabled: !output.prefs.isBRB
        }
    }
    InformationIcon {
        anchors.verticalCenter: parent.verticalCenter
        tips: T.resPerfTips
        tipsMaxWidth: 320
    }
}
