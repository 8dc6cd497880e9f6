.pragma library
// Zoom and pan of a camera preview as plain functions.

var MIN_ZOOM = 1
var MAX_ZOOM = 3
var NOTCH = 15

function clamp(v, lo, hi) { return Math.min(Math.max(v, lo), hi) }

// Wheel rotation that stands for a zoom: 0 .. 200 covers 1 .. 3.
function rotationForZoom(zoom) { return (zoom - 1) * 100 }

// The wheel handler takes events only while its rotation is in this open range.
function wheelEnabled(rotation) { return rotation > -10 && rotation < 210 }

// One wheel event of `notches` (positive up). Returns the new rotation and the zoom to set,
// or zoom null when nothing changes.
function wheelStep(zoom, rotation, notches, pinchActive) {
    if (pinchActive || !wheelEnabled(rotation))
        return { rotation: rotation, zoom: null }
    if (notches < 0 && zoom === MIN_ZOOM)
        return { rotation: rotation, zoom: null }
    var r = rotation + notches * NOTCH
    return { rotation: r, zoom: clamp(r, 0, 200) / 100 + 1 }
}

// Pinch: the zoom follows the ratio of the pinch scale to the one seen last.
function pinchZoom(zoom, previousScale, newScale) {
    if (!(previousScale > 0))
        return zoom
    return clamp(zoom * newScale / previousScale, MIN_ZOOM, MAX_ZOOM)
}

// The zoom slider shows zoom - 1 in steps of 0.1.
function sliderZoom(position) { return Math.round(clamp(position, 0, 2) * 10) / 10 + 1 }

// Half the size difference of the drag area and its zoomed content (0 or negative).
function diffHalf(areaSize, zoom) { return (areaSize - areaSize * zoom) / 2 }

// Content position from the stored pan values (-10 .. 10).
function contentPosition(controlHorizontal, controlVertical, wdh, hdh) {
    return {
        x: wdh + (controlHorizontal / 10) * wdh,
        y: hdh - (controlVertical / 10) * hdh
    }
}

// Content position a drag asks for, kept inside the area; an exact 0 on an axis keeps the
// previous position there.
function dragPosition(dragX, dragY, previous, areaW, areaH, zoom) {
    var cw = areaW * zoom, ch = areaH * zoom
    return {
        x: dragX === 0 ? previous.x : clamp(dragX, areaW - cw, 0),
        y: dragY === 0 ? previous.y : clamp(dragY, areaH - ch, 0)
    }
}

// Pan values of a content position; a zero difference (no zoom) gives the centre.
function panValues(x, y, wdh, hdh) {
    return {
        ControlHorizontal: wdh === 0 ? 0 : x / (2 * wdh) * 20 - 10,
        ControlVertical: hdh === 0 ? 0 : 10 - y / (2 * hdh) * 20
    }
}

// What the end of a drag does: at no zoom the hint and a spring back, else the analytics event.
function dragEndAction(zoom) { return zoom > MIN_ZOOM ? "pan" : "hint" }

// Area turned by the picture's rotation: Rotate 0, 1, 2, 3 -> 0, 180, 90, 270 degrees.
function rotationDegrees(rotate) { return [0, 180, 90, 270][rotate] || 0 }

// Output resolution choice. The automatic entry shows the height it stands for: "Auto (1080p)".
function resolutionLabel(entry, autoId) {
    if (!entry)
        return ""
    if (entry.id !== autoId)
        return entry.name
    var m = /x(\d+)$/.exec(String(entry.resolution || ""))
    return m ? entry.name + " (" + m[1] + "p)" : entry.name
}

// Whether choosing `entry` changes the layout's resolution record `current`: another id, or the
// automatic entry after its recommendation moved.
function resolutionChoiceChanges(entry, current) {
    if (!entry)
        return false
    if (!current || entry.id !== current.id)
        return true
    return entry.resolution !== current.resolution
}

function resolutionCode(text, codes, other) {
    return codes.hasOwnProperty(text) ? codes[text] : other
}

function indexOfId(list, id) {
    for (var i = 0; i < (list || []).length; ++i)
        if (list[i].id === id)
            return i
    return -1
}

// The 0..10 position a scale slider shows for a stored 0..1 value, and back.
function scaleSliderPosition(stored, mirrored) {
    return (mirrored ? 1 - stored : stored) * 10
}
function scaleSliderValue(position, mirrored) {
    return (mirrored ? 10 - position : position) / 10
}

// A scale slider's width: the host's, or at most 360 for the slider itself.
function scaleSliderWidth(fullWidth, parentWidth, labelOnTop, labelWidth) {
    if (fullWidth)
        return parentWidth
    return Math.min(parentWidth, labelOnTop ? 360 : 360 + labelWidth + 24)
}
