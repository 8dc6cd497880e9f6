.pragma library
// Rules of the camera views as plain functions. A "view" here is any object with
// `cameraStatus`, `retryCount` and `cameraId` (the CameraView item itself, or a plain object in
// tests); an "item" is the camera item with `setSize`, `update`, `release` and
// `clearVideoSinkListFrame`.

var MAX_AUTO_RETRIES = 2
var CAMERA_SETTING_PAGE = "cameraSetting"
var STUDIO_PAGE = "studio"
var LAYOUT = { SINGLE_SCREEN: 1, SPLIT_SCREEN: 2, PICTURE_IN_PICTRUE: 3, LARGE_AND_SMALL: 4, AUTO_SCREEN: 5,
               SINGLE_SCREEN_FIRST: 6, SINGLE_SCREEN_SECOND: 7 }

// "1280x720" -> { width: 1280, height: 720 }; anything else gives 0 x 0.
function parseResolution(text) {
    var m = /^(\d+)x(\d+)$/.exec(String(text || ""))
    return m ? { width: Number(m[1]), height: Number(m[2]) } : { width: 0, height: 0 }
}

function layoutResolution(layout) {
    return parseResolution(layout && layout.resolution ? layout.resolution.resolution : "")
}

// Indexes of the layout's sources this layout type shows.
function usedSourceIndexes(layout) {
    var sources = (layout && layout.sourceList) || []
    if (layout.type === LAYOUT.SINGLE_SCREEN_FIRST)
        return sources.length > 0 ? [0] : []
    if (layout.type === LAYOUT.SINGLE_SCREEN_SECOND)
        return sources.length > 1 ? [1] : []
    return sources.map(function(s, i) { return i })
}

function sourceIndexOf(layout, configId) {
    var used = usedSourceIndexes(layout)
    for (var i = 0; i < used.length; ++i)
        if (layout.sourceList[used[i]].configId === configId)
            return used[i]
    return -1
}

// ctx: { configId, inList, canOpenCamera, isStopAllCamera, curCameraId, curPageId, layout }
function mustOpen(ctx) {
    if (!ctx.inList || !ctx.canOpenCamera || ctx.isStopAllCamera)
        return false
    if (ctx.curPageId === CAMERA_SETTING_PAGE)
        return ctx.curCameraId === ctx.configId
    if (ctx.curPageId === STUDIO_PAGE && ctx.layout)
        return sourceIndexOf(ctx.layout, ctx.configId) >= 0
    return false
}

// Size the camera is asked for: the output resolution, except where the studio layout shows
// only part of the canvas. The canvas width is the layout's, wider than the resolution at 480p.
function requestedSize(ctx) {
    var r = layoutResolution(ctx.layout)
    if (ctx.curPageId !== STUDIO_PAGE || !ctx.layout)
        return r
    var canvasW = ctx.layout.width
    var index = sourceIndexOf(ctx.layout, ctx.configId)
    switch (ctx.layout.type) {
    case LAYOUT.PICTURE_IN_PICTRUE:
        return index === 1 ? { width: 0.3 * r.width, height: 0.3 * r.height } : r
    case LAYOUT.SPLIT_SCREEN:
        return { width: canvasW * 0.5, height: r.height }
    case LAYOUT.LARGE_AND_SMALL:
        return { width: canvasW * (index === 1 ? 0.3 : 0.7), height: r.height }
    default:
        return r
    }
}

// Status machine. Each function changes the view and calls the item as the camera needs.

function updateCameraResolution(view, item, size, isBRB) {
    // The tile shows its closed overlay until frames at the new size return.
    if (view.cameraStatus === "opened" && !isBRB)
        view.cameraStatus = "opening"
    return item.setSize(size, true)
}

// allStopped: every camera is stopped, so the last frames are cleared as well.
function showCamera(view, item, must, size, isBRB, allStopped) {
    if (view.cameraStatus === "init" || !view.cameraId)
        return
    if (must) {
        var s = view.cameraStatus
        if (s === "opened" || s === "opening" || s === "reopening" || s === "occupied") {
            updateCameraResolution(view, item, size, isBRB)
        } else if (s === "closed") {
            view.retryCount = 0
            view.cameraStatus = "opening"
            if (!updateCameraResolution(view, item, size, isBRB))
                item.update()
        }
    } else if (view.cameraStatus !== "closed") {
        item.release()
        if (allStopped)
            item.clearVideoSinkListFrame()
        view.cameraStatus = "closed"
    }
}

function refreshCamera(view, item, autoRetry) {
    var s = view.cameraStatus
    if (s === "opening" || s === "opened" || !view.cameraId)
        return
    if (autoRetry) {
        view.cameraStatus = "reopening"
        item.release()
        item.update()
        return
    }
    // A retry already runs: the user's press only shows that the camera is being opened.
    if (s === "reopening") {
        view.cameraStatus = "opening"
        return
    }
    view.cameraStatus = "opening"
    item.release()
    item.update()
}

// cameraNotAvailable and cameraOpenFailed.
function onOpenFailed(view, item) {
    item.clearVideoSinkListFrame()
    view.cameraStatus = "occupied"
    if (view.retryCount < MAX_AUTO_RETRIES) {
        view.retryCount += 1
        refreshCamera(view, item, true)
    }
}

// cameraAvailable (frame false) and videoFrameChanged (frame true); true when the camera
// has just become "opened".
function onRunning(view, frame) {
    var s = view.cameraStatus
    var accepted = s === "opening" || s === "reopening" || (frame && s === "occupied")
    if (!accepted)
        return false
    view.retryCount = 0
    view.cameraStatus = "opened"
    return true
}

// Overlay of a tile whose camera is not running.
function overlayInfo(status, noCamera, allStopped) {
    var taken = status === "occupied" || status === "reopening"
    var grey = taken || noCamera || allStopped
    var label = ""
    if (taken)
        label = "cameraBeUsed"
    else if (status === "opening")
        label = ""
    else
        label = "cameraNotAvailable"
    return { grey: grey, label: grey ? label : "", showRefresh: grey && taken }
}

// Sizes in the overlay scale with the tile; the inset ("small") has its own reference width.
function overlaySizes(width, small) {
    var ratio = small ? width / (1080 * 0.37) : width / 720
    var f = ratio >= 1 ? 1 : Math.max(ratio, 0.25)
    return {
        picture: (small ? 45 : 55) * f,
        label: 24 * f,
        hint: Math.max(14 * f, 10),
        buttonWidth: Math.max(92 * f, 69),
        buttonHeight: Math.max(40 * f, 30)
    }
}

// Rectangle of a tile on the multi-camera canvas, or null when it does not fit (the caller
// tries again later).
// t: { settings (camera settings tile), layoutType, layoutSerial, canvas {width,height},
//      tileWidth, tileHeight, layoutW, layoutH, positionInfo [x,y,z], asked {width,height} }
function canvasRect(t) {
    var C = t.canvas
    var rw = C.width / t.layoutW
    var rh = C.height / t.layoutH
    var pos = t.positionInfo || [0, 0, 1]
    var w = Math.floor(t.tileWidth * rw)
    var h = Math.floor(t.tileHeight * rh)
    var x = Math.floor(pos[0] * rw)
    var y = Math.floor(pos[1] * rh)
    var aw = t.asked.width, ah = t.asked.height
    var type = t.layoutType, serial = t.layoutSerial
    var fit = t.settings || type === LAYOUT.SINGLE_SCREEN_FIRST || type === LAYOUT.SINGLE_SCREEN_SECOND
            || (type === LAYOUT.PICTURE_IN_PICTRUE && serial === 0)
    if (fit) {
        w = C.width
        h = w * ah / aw
        if (h > C.height) {
            h = C.height
            w = h * aw / ah
        }
        x = (C.width - w) / 2
        y = (C.height - h) / 2
    } else if (type === LAYOUT.SPLIT_SCREEN) {
        w = C.width / 2
        h = C.height
        x = serial === 0 ? 0 : C.width / 2
        y = 0
    } else if (type === LAYOUT.PICTURE_IN_PICTRUE) {
        w = 0.3 * C.width
        h = 0.3 * C.height
        x = Math.max(Math.min(x, C.width - w), 0)
        y = Math.max(Math.min(y, C.height - h), 0)
    } else if (type === LAYOUT.LARGE_AND_SMALL) {
        if (serial === 0) {
            x = 0; y = 0; w = 0.7 * C.width; h = C.height
        } else {
            x = 0.7 * C.width; y = 0; w = C.width - 0.7 * C.width; h = C.height
        }
    }
    var bad = !(w >= 0 && h >= 0) || w > C.width || h > C.height || x < 0 || y < 0
            || x + w > C.width || y + h > C.height
    if (bad)
        return null
    return { x: x, y: y, width: w, height: h, z: pos[2] }
}

// Camera settings preview: a 16:9 box centred in the item, and the camera's picture of its
// asked aspect centred in the box.
function previewBox(width, height) {
    var w = Math.floor(height * 16 / 9), h = height
    if (w > width) {
        w = width
        h = Math.floor(width * 9 / 16)
    }
    return { x: (width - w) / 2, y: (height - h) / 2, width: w, height: h, fillsWidth: width - w <= 2 }
}

function cameraArea(box, asked, hasCamera) {
    if (!hasCamera || !(asked.width > 0 && asked.height > 0))
        return { x: 0, y: 0, width: box.width, height: box.height }
    var w = box.width, h = Math.floor(box.width * asked.height / asked.width)
    if (h > box.height) {
        h = box.height
        w = Math.floor(box.height * asked.width / asked.height)
    }
    return { x: (box.width - w) / 2, y: (box.height - h) / 2, width: w, height: h }
}

// Whether a tile's video output takes frames from its camera.
// ctx: { canOpenCamera, configId, curPageId, curLayoutType, layoutSerial, layoutType }
function sinkWanted(ctx) {
    if (!ctx.canOpenCamera || !ctx.configId || ctx.configId === "none")
        return false
    if (ctx.curPageId === STUDIO_PAGE)
        return ctx.layoutSerial >= 0 && ctx.layoutType === ctx.curLayoutType
    if (ctx.curPageId === CAMERA_SETTING_PAGE)
        return ctx.layoutSerial === -1
    return false
}

// Whether a tile stands for the canvas of what is on screen now: the current camera on the
// settings page, or a studio tile of the current layout.
// t: { settings, configId, curCameraId, layoutType, curLayoutType }
function tileIsCurrent(t) {
    return t.settings ? t.configId === t.curCameraId : t.layoutType === t.curLayoutType
}

// Whether a placement may run now (t as canvasRect's, plus configId, curPageId, curLayoutType).
function mayPlace(t) {
    if (!t.configId || t.configId === "none")
        return false
    if (t.settings)
        return t.curPageId === CAMERA_SETTING_PAGE
    return t.curPageId === STUDIO_PAGE && t.layoutType === t.curLayoutType
}

// The "no source" overlay scales with the tile between half and full size.
function noSourceFactor(width) {
    return Math.min(Math.max(width / 720, 0.52), 1)
}
