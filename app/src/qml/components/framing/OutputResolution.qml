import QtQuick
import QtQuick.Controls
import stores 0.1
import "qrc:/src/qml/actions"
import "qrc:/src/qml/constants/Constants.js" as C

// The output resolution choice; the store applies it.
Item {
    id: control

    readonly property var prefs: MainStore.appPrefs
    readonly property var entries: prefs.outputResolutions || []
    property alias combo: combo
    implicitWidth: 200
    implicitHeight: 40

    function entryText(entry) {
        if (entry.id !== C.autoResolutionId)
            return entry.name
        var height = String(entry.resolution || "").split("x")[1] || ""
        return entry.name + " (" + height + "p)"
    }
    function currentIndexOf() {
        var id = prefs.layoutConfig && prefs.layoutConfig.resolution ? prefs.layoutConfig.resolution.id : undefined
        for (var i = 0; i < entries.length; ++i)
            if (entries[i].id === id)
                return i
        return -1
    }

    ComboBox {
        id: combo
        anchors.fill: parent
        model: control.entries.map(control.entryText)
        currentIndex: control.currentIndexOf()
        onActivated: function(index) {
            var entry = control.entries[index]
            var current = control.prefs.layoutConfig ? control.prefs.layoutConfig.resolution : null
            if (current && current.id === entry.id && current.resolution === entry.resolution)
                return
            console.log("Change output resolution: " + JSON.stringify(entry))
            applyTimer.entry = entry
            applyTimer.restart()
        }
    }
    Timer {
        id: applyTimer
        property var entry: null
        interval: 100
        onTriggered: AppActions.setCameraResolution(entry)
    }
}
