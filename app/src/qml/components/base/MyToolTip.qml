import QtQuick
import "qrc:/src/qml/util/widgetLogic.js" as W

// Hover tip of its parent, shown through the window tooltip under this tip's own uid,
// or by itself where the window tooltip cannot be used (notEnableGlobalTips).
Item {
    id: tip

    property string text: ""
    property int pixelSize: 12
    property color textColor: "#ffffff"
    property color background: "#262626"
    property int maxWidth: 250
    // The text's own width on one line, or the widest line when it wraps at maxWidth; never
    // less than its longest word, so no word is broken. Rounded up: a fractional shortfall
    // would wrap the last letter onto a line of its own.
    readonly property real tipTextWidth: Math.ceil(measure.contentWidth) + 20
    readonly property real fontSize: pixelSize
        * (typeof mainWindow !== "undefined" && mainWindow ? mainWindow.syFontScale : 1)
    property string direction: "right"
    property bool hoverEnabled: true
    property bool touchEnabled: false
    property int cursor: Qt.PointingHandCursor
    property bool disabled: false
    property real translateYOffest: 0
    property real leftOffset: 0
    // Null: the tip is kept inside the window.
    property Item boundaryInstance: null
    property bool notEnableGlobalTips: false
    property Item globalTip: typeof globalToolTip !== "undefined" ? globalToolTip : null
    readonly property string uid: "tip" + Math.round(Math.random() * 1e9)
    property bool shown: false

    anchors.fill: parent
    z: 100
    visible: text !== "" && !disabled

    // Measures the width and the wrapped height the tip needs, with the window tooltip's font.
    Text {
        id: measure
        visible: false
        width: tip.maxWidth - 20
        wrapMode: Text.WordWrap
        font.pixelSize: tip.fontSize
        text: tip.text
    }

    function boundaryRect() {
        var win = tip.Window.window
        if (boundaryInstance) {
            var origin = boundaryInstance.mapToItem(null, 0, 0)
            return { x: origin.x, y: origin.y, width: boundaryInstance.width, height: boundaryInstance.height }
        }
        return win ? { x: 0, y: 0, width: win.width, height: win.height } : null
    }

    function showTips() {
        if (text === "" || disabled)
            return
        var w = tipTextWidth
        var h = measure.implicitHeight + 20
        var dx = tip.LayoutMirroring.enabled ? -leftOffset : leftOffset
        var local = W.tipPlacement(direction, tip.width, tip.height, w, h)
        var p = tip.mapToItem(null, local.x + dx, local.y + translateYOffest)
        var fitted = W.keepInside({ x: p.x, y: p.y, width: w, height: h }, boundaryRect())
        if (notEnableGlobalTips) {
            var own = tip.mapFromItem(null, fitted.x, fitted.y)
            ownTip.x = own.x
            ownTip.y = own.y
            ownTip.width = w
            ownTip.height = h
        } else if (globalTip) {
            globalTip.show(text, fitted.x, fitted.y, w, h, uid)
        } else {
            return
        }
        shown = true
    }
    function hiddenTips() {
        if (globalTip && !notEnableGlobalTips)
            globalTip.hide(uid)
        shown = false
    }
    onTextChanged: if (shown) showTips()

    Rectangle {
        id: ownTip
        visible: opacity > 0
        opacity: tip.notEnableGlobalTips && tip.shown ? 1 : 0
        radius: 5
        color: tip.background
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Text {
            anchors.fill: parent
            anchors.margins: 10
            wrapMode: Text.WordWrap
            font.pixelSize: tip.fontSize
            color: tip.textColor
            text: tip.text
        }
    }

    HoverHandler {
        enabled: tip.hoverEnabled
        cursorShape: tip.cursor
        onHoveredChanged: hovered ? tip.showTips() : tip.hiddenTips()
    }
    TapHandler {
        enabled: tip.touchEnabled
        acceptedDevices: PointerDevice.TouchScreen
        onTapped: tip.shown ? tip.hiddenTips() : tip.showTips()
    }
}
