.pragma library
// Rules of the studio page, its layouts and the automatic camera as plain functions. A layout
// is the store's `layoutConfig`: { type, width, height, resolution, fittingType, sourceList }.

var NONE_ID = "none"
var LAYOUT = { SINGLE_SCREEN: 1, SPLIT_SCREEN: 2, PICTURE_IN_PICTRUE: 3, LARGE_AND_SMALL: 4, AUTO_SCREEN: 5,
               SINGLE_SCREEN_FIRST: 6, SINGLE_SCREEN_SECOND: 7 }
var DEFAULT_INSET_RATIO = [0.11, 0.17]
var LARGE_PART = 0.7
var INSET_PART = 0.3

function clone(value) { return value === undefined ? undefined : JSON.parse(JSON.stringify(value)) }

function sourceAt(layout, index) {
    var list = layout && layout.sourceList
    return list && index >= 0 && index < list.length ? list[index] : null
}

function hasCamera(source) { return !!(source && source.configId && source.configId !== NONE_ID) }

function sourceHasCamera(layout, index) { return hasCamera(sourceAt(layout, index)) }

// The layout after picking a camera for source `index`; when the other source showed that
// camera it takes the one source `index` had, so the two swap instead of showing one twice.
function updateLayoutSource(layout, index, update) {
    var next = clone(layout)
    var target = sourceAt(next, index)
    if (!target)
        return next
    var before = target.configId
    for (var key in update)
        target[key] = update[key]
    var otherIndex = index === 0 ? 1 : 0
    var other = sourceAt(next, otherIndex)
    if (other && update.configId !== undefined && other.configId === update.configId && before !== update.configId) {
        other.configId = before
        other.type = hasCamera(other) ? target.type : 0
    }
    return next
}

// The automatic camera needs two cameras to choose between.
function autoEnabled(layout) { return sourceHasCamera(layout, 0) && sourceHasCamera(layout, 1) }

// The type the chooser falls back to when the Auto layout lost a camera, or -1 to keep it.
function autoFallbackType(layout) {
    if (!layout || layout.type !== LAYOUT.AUTO_SCREEN || autoEnabled(layout))
        return -1
    return sourceHasCamera(layout, 0) ? LAYOUT.SINGLE_SCREEN_FIRST : LAYOUT.SINGLE_SCREEN_SECOND
}

// The layout to show when the automatic camera cannot run: the one shown before Auto, or
// the first source that shows a camera; null when Auto is not shown.
function layoutAfterAutoFailure(layout, typeBeforeAuto) {
    if (!layout || layout.type !== LAYOUT.AUTO_SCREEN)
        return null
    var next = clone(layout)
    if (typeBeforeAuto > 0 && typeBeforeAuto !== LAYOUT.AUTO_SCREEN)
        next.type = typeBeforeAuto
    else
        next.type = sourceHasCamera(layout, 0) || !sourceHasCamera(layout, 1) ? LAYOUT.SINGLE_SCREEN_FIRST
                                                                             : LAYOUT.SINGLE_SCREEN_SECOND
    return next
}

// Chooser tiles: three a row between 80 and 95 wide, the label under the sketch.
function chooserTileSize(width) {
    var w = Math.max(Math.min((width - 32 - 24) / 3 - 0.001, 95), 80)
    return { width: w, height: w * 0.52 + 28 }
}

function chooserHeight(flowHeight, titleHeight, descriptionHeight, autoSelected) {
    return flowHeight + titleHeight + (autoSelected ? descriptionHeight + 60 : 40)
}

// Sizes of the three drawer cards for drawer width `w`.
function drawerCards(w, small, compHeight) {
    if (small) {
        var half = (w - 16) / 2
        return {
            layout: { width: w, height: compHeight },
            source1: { width: half, height: 240 },
            source2: { width: half, height: 240 }
        }
    }
    var third = (w - 32) / 3
    var h = Math.max(compHeight, 240)
    return {
        layout: { width: third, height: h },
        source1: { width: third, height: h },
        source2: { width: third - 1, height: h }
    }
}

// Largest rectangle of aspect `asked` centred in the box; the whole box without an aspect.
function fitIn(boxW, boxH, asked) {
    if (!asked || !(asked.width > 0 && asked.height > 0))
        return { x: 0, y: 0, width: boxW, height: boxH }
    var w = boxW, h = boxW * asked.height / asked.width
    if (h > boxH) {
        h = boxH
        w = boxH * asked.width / asked.height
    }
    return { x: (boxW - w) / 2, y: (boxH - h) / 2, width: w, height: h }
}

// Preview tile of source `index` in a box of boxW x boxH, with z.
// g: { type, index, boxW, boxH, asked {width,height}, hasCamera, canvas {width,height}, ratio [rx, ry] }
// For the inset `ratio` is the one the inset ends up at (see insetRect).
function tileGeometry(g) {
    var BW = g.boxW, BH = g.boxH, r
    switch (g.type) {
    case LAYOUT.SINGLE_SCREEN_FIRST:
    case LAYOUT.SINGLE_SCREEN_SECOND:
    case LAYOUT.SINGLE_SCREEN:
        r = g.hasCamera ? fitIn(BW, BH, g.asked) : fitIn(BW, BH, null)
        r.z = 1
        return r
    case LAYOUT.SPLIT_SCREEN:
        if (g.index === 0)
            return { x: 0, y: 0, width: BW / 2, height: BH, z: 1 }
        return { x: BW / 2, y: 0, width: BW - BW / 2, height: BH, z: 1 }
    case LAYOUT.LARGE_AND_SMALL:
        if (g.index === 0)
            return { x: 0, y: 0, width: LARGE_PART * BW, height: BH, z: 1 }
        return { x: LARGE_PART * BW, y: 0, width: BW - LARGE_PART * BW, height: BH, z: 1 }
    case LAYOUT.PICTURE_IN_PICTRUE:
        if (g.index === 0) {
            r = g.hasCamera ? fitIn(BW, BH, g.asked) : fitIn(BW, BH, null)
            r.z = 1
            return r
        }
        return insetRect(g).rect
    default:
        return { x: 0, y: 0, width: BW, height: BH, z: 1 }
    }
}

// The picture-in-picture inset at its stored ratio, kept inside the box. `ratio` in the answer
// is the ratio to store when the inset had to be moved back inside, else null.
function insetRect(g) {
    var BW = g.boxW, BH = g.boxH
    var w = INSET_PART * BW
    var aspect = g.hasCamera && g.asked && g.asked.width > 0 && g.asked.height > 0
            ? g.asked.height / g.asked.width
            : (g.canvas && g.canvas.width > 0 ? g.canvas.height / g.canvas.width : 9 / 16)
    var h = w * aspect
    var ratio = g.ratio || DEFAULT_INSET_RATIO
    var rx = Number(ratio[0]), ry = Number(ratio[1])
    var x = rx * (BW - w), y = ry * (BH - h)
    var moved = false
    if (x + w > BW) {
        x = BW - w
        rx = 1.0
        moved = true
    }
    if (y + h > BH) {
        y = BH - h
        ry = 1.0
        moved = true
    }
    return { rect: { x: x, y: y, width: w, height: h, z: 4 }, ratio: moved ? [rx, ry] : null }
}

// Ratio of the free space for an inset dragged to (x, y); an inset pushed past an edge stays
// at that edge.
function dragRatio(x, y, boxW, boxH, w, h) {
    function part(pos, free) {
        if (!(free > 0))
            return 0
        return Math.max(0, Math.min(1, pos / free))
    }
    return [part(x, boxW - w), part(y, boxH - h)]
}

function configIds(layout) {
    return ((layout && layout.sourceList) || []).map(function(s) { return s ? s.configId : NONE_ID })
}

// What a layout component has to do after the layout config changed from `prev` to `next`.
// Answer: { first, sizeChanged, changedSources: [index...], typeChanged }.
function layoutChange(prev, next) {
    if (!prev)
        return { first: true, sizeChanged: false, changedSources: [], typeChanged: false }
    var sizeChanged = prev.width !== next.width || prev.height !== next.height
    var changed = []
    if (!sizeChanged) {
        var a = configIds(prev), b = configIds(next)
        for (var i = 0; i < b.length; ++i)
            if (i >= a.length || a[i] !== b[i])
                changed.push(i)
    }
    return { first: false, sizeChanged: sizeChanged, changedSources: changed, typeChanged: prev.type !== next.type }
}

// --- Automatic camera ---

function autoActive(curPageId, studioPageId, layout) {
    return curPageId === studioPageId && !!layout && layout.type === LAYOUT.AUTO_SCREEN
}

// "open", "close" or "" for the automatic selection.
function autoActivation(active, opened) {
    if (active && !opened)
        return "open"
    if (!active && opened)
        return "close"
    return ""
}

// Size of the automatic camera item.
function autoCameraSize(canOpenCamera, layout) {
    if (canOpenCamera && layout && layout.width > 0 && layout.height > 0)
        return { width: layout.width, height: layout.height }
    return { width: 1280, height: 720 }
}

// Its place on the canvas: the output resolution centred on the canvas (a 640 x 480 picture
// on the 856 x 480 canvas of 480p).
function autoCanvasRect(layout, resolution) {
    var W = layout.width, H = layout.height
    return { x: (W - resolution.width) / 2, y: (H - resolution.height) / 2, width: resolution.width,
             height: resolution.height }
}

// The automatic camera takes its cameras again when source 0 or 1 now shows another camera.
function autoSourcesChanged(prevList, nextList) {
    for (var i = 0; i < 2; ++i) {
        var a = prevList && prevList[i] ? prevList[i].configId : NONE_ID
        var b = nextList && nextList[i] ? nextList[i].configId : NONE_ID
        if (a !== b && b && b !== NONE_ID)
            return true
    }
    return false
}
