.pragma library
// Geometry of the manual keystone editor: corner handles, the order of the four corners,
// the shape check and the conversions between handle and camera pixels (imported as K).

// Kinds of keystone of the store's keystone type map.
var TYPE_AUTO = 1
var TYPE_MANUAL = 2
var HANDLE_SIZE = 22
var HALF_HANDLE = 11
var DRAG_MARGIN = 14
// Nearest a handle's position may come to the editing area's edge.
var EDGE = DRAG_MARGIN - HALF_HANDLE
var FAR_EDGE = HANDLE_SIZE + EDGE
var COLOR_OK = "#FCE100"
var COLOR_IRREGULAR = "#cebf3f"
var MIN_DIAGONAL_RATIO = 0.65
var MAX_DIAGONAL_RATIO = 1.35
var VERTICAL_SLOPE = 9999999
// Empty corner readings in a row after which the last detected corners are forgotten.
var MAX_EMPTY_READINGS = 3

// "1280x720" -> { width, height }, or null when it cannot be read.
function parseResolution(text) {
    var m = /^\s*(\d+)\s*[xX*]\s*(\d+)\s*$/.exec(String(text || ""))
    if (!m)
        return null
    var w = parseInt(m[1], 10), h = parseInt(m[2], 10)
    return w > 0 && h > 0 ? { width: w, height: h } : null
}

function cameraResolution(camera) {
    if (!camera)
        return "1280x720"
    return camera.realOpenResolution || camera.resolution || "1280x720"
}

function aspectRatio(resolution) {
    var r = parseResolution(resolution)
    return r ? r.width / r.height : 1920 / 1080
}

// Rotation type of the camera configuration -> degrees.
function rotationAngle(rotateType) {
    switch (rotateType) {
    case 1: return 180
    case 2: return 90
    case 3: return 270
    default: return 0
    }
}

// Size of the editing area inside an overlay of w x h: turned by a quarter, it keeps the
// picture's aspect within the overlay's height.
function editArea(w, h, angle, aspect) {
    if (angle === 90 || angle === 270)
        return { width: h, height: aspect > 0 ? h / aspect : h }
    return { width: w, height: h }
}

function resolutionRatio(areaWidth, areaHeight, resolution) {
    var r = parseResolution(resolution)
    if (!r || !(areaWidth > 0))
        return { x: 1, y: 1 }
    return { x: areaWidth / r.width, y: areaHeight / r.height }
}

// Handle positions: top-right, top-left, bottom-left, bottom-right.
function defaultHandles(w, h) {
    return [
        { x: w - FAR_EDGE, y: EDGE }, { x: EDGE, y: EDGE },
        { x: EDGE, y: h - FAR_EDGE }, { x: w - FAR_EDGE, y: h - FAR_EDGE }
    ]
}

function clampHandle(x, y, w, h) {
    return {
        x: Math.max(EDGE, Math.min(x, w - FAR_EDGE)),
        y: Math.max(EDGE, Math.min(y, h - FAR_EDGE))
    }
}

// The rightmost point (topmost among equals) first, then the others by their slope seen
// from it, so that the four points go round the quadrilateral.
function sortPoints(points) {
    var byX = points.map(function(p) { return { x: p.x, y: p.y } }).sort(function(a, b) {
        return a.x !== b.x ? b.x - a.x : a.y - b.y
    })
    var anchor = byX[0]
    var rest = byX.slice(1).map(function(p) {
        var rx = p.x - anchor.x, ry = anchor.y - p.y
        return { x: p.x, y: p.y, rx: rx, ry: ry, k: rx === 0 ? VERTICAL_SLOPE : ry / rx }
    }).sort(function(a, b) { return a.k - b.k })
    return [anchor].concat(rest)
}

function signedArea(a, b, c) {
    return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x)
}

function segmentsCross(a, b, c, d) {
    var abd = signedArea(a, b, d), abc = signedArea(a, b, c)
    if (abd * abc >= 0)
        return false
    var cda = signedArea(c, d, a)
    return cda * (cda + abc - abd) < 0
}

// A quadrilateral, sorted, whose diagonals cross and have similar lengths.
function isRegularShape(p) {
    if (!p || p.length !== 4 || !segmentsCross(p[0], p[2], p[1], p[3]))
        return false
    var d1 = Math.hypot(p[0].x - p[2].x, p[0].y - p[2].y)
    var d2 = Math.hypot(p[1].x - p[3].x, p[1].y - p[3].y)
    if (d2 === 0)
        return false
    var ratio = d1 / d2
    return ratio >= MIN_DIAGONAL_RATIO && ratio <= MAX_DIAGONAL_RATIO
}

function handleCentres(handles) {
    return handles.map(function(h) { return { x: h.x + HALF_HANDLE, y: h.y + HALF_HANDLE } })
}

function outlineColor(handles) {
    return isRegularShape(sortPoints(handleCentres(handles))) ? COLOR_OK : COLOR_IRREGULAR
}

// Detected corners (camera pixels, { width, height }) -> handle positions.
function handlesFromCorners(corners, ratio) {
    return corners.map(function(c) {
        return { x: c.width * ratio.x - HALF_HANDLE, y: c.height * ratio.y - HALF_HANDLE }
    })
}

// Handle positions -> sorted corners in camera pixels, each with width (x) and height (y).
function cornersFromHandles(handles, ratio) {
    var centres = handleCentres(handles).map(function(c) { return { x: c.x / ratio.x, y: c.y / ratio.y } })
    return sortPoints(centres).map(function(p) {
        var out = { width: p.x, height: p.y }
        if (p.k !== undefined) {
            out.rx = p.rx
            out.ry = p.ry
            out.k = p.k
        }
        return out
    })
}

function isShapeOfCornersRegular(corners) {
    return isRegularShape(corners.map(function(c) { return { x: c.width, y: c.height } }))
}

// Corners recorded at one resolution, for another.
function scalePoints(points, fromResolution, toResolution) {
    var from = parseResolution(fromResolution), to = parseResolution(toResolution)
    if (!from || !to || (from.width === to.width && from.height === to.height))
        return points.map(function(p) { return Object.assign({}, p) })
    return points.map(function(p) {
        var out = Object.assign({}, p)
        out.width = p.width * to.width / from.width
        out.height = p.height * to.height / from.height
        return out
    })
}

// One tick of corner following: state { empty, cache } and the detected corners give the
// next state and the corners the handles go to (null: the default positions).
function followCorners(state, corners) {
    var list = corners || []
    var found = list.length === 4 && list.some(function(c) { return c && c.width > 0 })
    if (found)
        return { empty: 0, cache: list, target: list }
    var empty = state.empty + 1
    var cache = empty > MAX_EMPTY_READINGS ? null : state.cache
    return { empty: empty, cache: cache, target: cache }
}
