.pragma library
// Rules of a video tile's control bar as plain functions.

var CELL = 32
var OFFSET = 5
var BAR_WIDTH = CELL + OFFSET
var ROTATE_CYCLE = [2, 3, 1, 0]
var BUTTON = { ROTATE: 2, AUTO_KEYSTONE: 3, MANUAL_KEYSTONE: 4, DRAG: 7 }
var KEYSTONE_AUTO = 1
var KEYSTONE_MANUAL = 2

// Rotate value after one click: 0 -> 90 -> 180 -> 270 -> 0 degrees (values 0, 2, 1, 3).
function nextRotate(current) {
    var next = ROTATE_CYCLE[current]
    return next === undefined ? ROTATE_CYCLE[0] : next
}

// s: { small (the inset), rotate, keystoneOn, keystoneType, confirmForThisCamera }
// Returns [{ id, active, name }] in the bar's order.
function buttons(s) {
    if (s.small)
        return [{ id: BUTTON.DRAG, active: false, name: "Drag" }]
    var list = [{ id: BUTTON.ROTATE, active: (s.rotate || 0) !== 0, name: "Rotate" }]
    list.push({ id: BUTTON.AUTO_KEYSTONE, active: !!s.keystoneOn && s.keystoneType === KEYSTONE_AUTO,
                name: "AutoKeystone" })
    list.push({ id: BUTTON.MANUAL_KEYSTONE,
                active: (!!s.keystoneOn || !!s.confirmForThisCamera) && s.keystoneType === KEYSTONE_MANUAL,
                name: "ManualKeystone" })
    return list
}

// Tip of a button; T is the translation table.
function tipOf(button, isBRB, T) {
    if (isBRB)
        return T.disabledForBrb
    switch (button.id) {
    case BUTTON.ROTATE: return T.rotate
    case BUTTON.AUTO_KEYSTONE: return button.active ? T.endAutoKs : T.autoKs
    case BUTTON.MANUAL_KEYSTONE: return button.active ? T.endManualKs : T.manualKs
    case BUTTON.DRAG: return T.pipDragTips
    }
    return ""
}

function iconOf(button) {
    var base = "qrc:/src/resources/preview/"
    switch (button.id) {
    case BUTTON.ROTATE: return base + "arrow_rotate.svg"
    case BUTTON.AUTO_KEYSTONE: return base + (button.active ? "auto_keystone_active.svg" : "auto_keystone.svg")
    case BUTTON.MANUAL_KEYSTONE: return base + (button.active ? "manual_keystone_active.svg" : "manual_keystone.svg")
    case BUTTON.DRAG: return base + "pip_drag.svg"
    }
    return ""
}

// The main tile's bar moves to the right edge while the inset is in the left half.
function insetInLeftHalf(insetX, boxWidth, insetWidth) {
    return insetX <= boxWidth / 2 - insetWidth / 2
}

// Rectangle of the bar in tile coordinates.
// g: { small, tileWidth, tileHeight, count, rightSide }
function barGeometry(g) {
    var h = CELL * g.count + OFFSET
    if (g.small)
        return { x: -OFFSET, y: g.tileHeight - h + OFFSET, width: BAR_WIDTH, height: h }
    var x = g.rightSide ? g.tileWidth - CELL : -OFFSET
    return { x: x, y: (g.tileHeight - h) / 2, width: BAR_WIDTH, height: h }
}

function buttonHeight(barHeight, count) {
    return count > 0 ? Math.min(barHeight / count, CELL) : CELL
}

// Where the inset's frame may go while dragged, and the ratio the store keeps.
function dragRatio(x, y, layoutW, layoutH, w, h) {
    var cx = Math.min(Math.max(x, 0), Math.max(layoutW - w, 0))
    var cy = Math.min(Math.max(y, 0), Math.max(layoutH - h, 0))
    var rx = layoutW - w > 0 ? cx / (layoutW - w) : 0
    var ry = layoutH - h > 0 ? cy / (layoutH - h) : 0
    return { x: cx, y: cy, ratio: [rx, ry] }
}

// The stored keystone entry of a config, or null.
function keystoneEntry(infos, configId) {
    var list = infos || []
    for (var i = 0; i < list.length; ++i)
        if (list[i] && list[i].configId === configId)
            return list[i]
    return null
}

// A stored keystone is re-applied only on a visible bar of what is on screen.
// r: { visible, configId, curCameraId, layoutType, curLayoutType, hasCamera, studio }
function mayRestoreKeystone(r) {
    if (!r.visible)
        return false
    if (r.configId === r.curCameraId && !r.studio)
        return true
    return r.studio && r.layoutType === r.curLayoutType && r.hasCamera
}
