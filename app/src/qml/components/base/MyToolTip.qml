import QtQuick
import "qrc:/src/qml/util/uiLogic.js" as L

// Hover tip of its parent, shown through the window tooltip under this tip's own uid.
Item {
    id: tip

    property string text: ""
    property int maxWidth: 250
    property string direction: "right"
    property bool disabled: false
    property bool hoverEnabled: true
    property Item globalTip: typeof globalToolTip !== "undefined" ? globalToolTip : null
    readonly property string uid: "tip" + Math.round(Math.random() * 1e9)
    property bool shown: false

    anchors.fill: parent
    z: 100
    visible: text !== "" && !disabled

    TextMetrics { id: metrics; font.pixelSize: 12; text: tip.text }

    function showTips() {
        if (text === "" || disabled || !globalTip)
            return
        var w = Math.min(metrics.width + 20, maxWidth)
        var h = 34
        var p
        if (direction === "left")
            p = tip.mapToItem(null, -w - 5, (tip.height - h) / 2)
        else if (direction === "top")
            p = tip.mapToItem(null, (tip.width - w) / 2, -h - 5)
        else if (direction === "bottom")
            p = tip.mapToItem(null, (tip.width - w) / 2, tip.height + 5)
        else
            p = tip.mapToItem(null, tip.width + 5, (tip.height - h) / 2)
        var win = tip.Window.window
        var x = win ? Math.max(0, Math.min(p.x, win.width - w)) : p.x
        var y = win ? Math.max(0, Math.min(p.y, win.height - h)) : p.y
        globalTip.show(text, x, y, w, h, uid)
        shown = true
    }
    function hiddenTips() {
        if (globalTip)
            globalTip.hide(uid)
        shown = false
    }
    onTextChanged: if (shown) showTips()

    HoverHandler {
        enabled: tip.hoverEnabled
        onHoveredChanged: hovered ? tip.showTips() : tip.hiddenTips()
    }
}
