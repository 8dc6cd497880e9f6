.pragma library
.import "../constants/Constants.js" as C

// Checks of the values the store reads back from the settings file. The file may have
// been cut short by a crash or a full disk, or edited by hand: every value is checked for
// its type and shape before the interface uses it, and one that fails is replaced by its
// default. Each check takes the raw value as the settings object reads it (texts for
// plain keys, lists and maps for the others) and the values already checked, since some
// keys name cameras or pictures of others.

var MAX_CANVAS_SIDE = 8192
var MAX_ZOOM = 3
// Keys a later version added to the camera configuration; the camera check fills them in.
var LATER_CONFIG_KEYS = ["EyeContactSwitch", "BlurMepOpened", "AutoFramingMepOpened", "GallerySwitch"]

function isText(value) { return typeof value === "string" }
function isNumber(value) { return typeof value === "number" && isFinite(value) }
function isInteger(value) { return isNumber(value) && Math.floor(value) === value }
function inRange(value, low, high) { return isNumber(value) && value >= low && value <= high }

// Lists arrive as arrays, or as sequences when the file holds comma-separated texts.
function asList(value) {
    if (Array.isArray(value))
        return value
    if (value && typeof value === "object" && typeof value.length === "number"
            && Object.prototype.toString.call(value) !== "[object Object]")
        return Array.prototype.slice.call(value)
    return null
}

function isRecord(value) {
    return !!value && typeof value === "object" && asList(value) === null
           && Object.prototype.toString.call(value) === "[object Object]"
}

// A number as the file keeps it: a number, or a text that is one number and nothing else.
function toNumber(value) {
    if (isNumber(value))
        return value
    if (isText(value) && /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/.test(value))
        return Number(value)
    return NaN
}

function isResolutionText(value) {
    return isText(value) && /^[1-9]\d{0,4}x[1-9]\d{0,4}$/.test(value)
}

function resolutionSize(text) {
    var parts = text.split("x")
    return { width: Number(parts[0]), height: Number(parts[1]) }
}

function uniqueIds(list, idOf) {
    var seen = {}
    return list.every(function(item) {
        var id = idOf(item)
        if (seen.hasOwnProperty(id))
            return false
        seen[id] = true
        return true
    })
}

// --- plain keys: the file keeps their text ---

function checkBool(raw) {
    if (typeof raw === "boolean")
        return { ok: true, value: raw }
    if (raw === "true" || raw === "false")
        return { ok: true, value: raw === "true" }
    return { ok: false }
}

function checkInteger(raw, low, high) {
    var number = isText(raw) && /^\s*[-+]?\d+\s*$/.test(raw) ? Number(raw) : raw
    return isInteger(number) && number >= low && number <= high ? { ok: true, value: number } : { ok: false }
}

function checkText(raw, allowed) {
    if (!isText(raw) || (allowed && allowed.indexOf(raw) < 0))
        return { ok: false }
    return { ok: true, value: raw }
}

// --- records ---

function isConfigMap(config) {
    if (!isRecord(config))
        return false
    var keysOk = Object.keys(C.defCameraConfig).every(function(key) {
        var value = config[key]
        if (value === undefined)
            return LATER_CONFIG_KEYS.indexOf(key) >= 0
        // The interface reads a switch as a number or a truth value alike.
        return typeof C.defCameraConfig[key] === "string" ? isText(value)
                                                          : isNumber(value) || typeof value === "boolean"
    })
    var othersOk = Object.keys(config).every(function(key) {
        var value = config[key]
        return isNumber(value) || isText(value) || typeof value === "boolean"
    })
    return keysOk && othersOk
           && isInteger(config.Rotate) && inRange(config.Rotate, 0, 5)
           && inRange(config.ZoomMultiple, 1, MAX_ZOOM)
           && inRange(config.BGReplaceBlurRatio, 0, 1)
           && isInteger(config.AutoFramePartOfBody) && inRange(config.AutoFramePartOfBody, 1, 4)
}

function optionalResolution(value) {
    return value === undefined || isResolutionText(value)
}

function isCameraRecord(record) {
    if (!isRecord(record) || !isText(record.id) || record.id === "" || record.id === C.noneCameraID)
        return false
    var camera = record.camera
    return isRecord(camera) && camera.id === record.id && isText(camera.description)
           && (camera.index === undefined || isInteger(camera.index))
           && optionalResolution(camera.resolution) && optionalResolution(camera.maxResolution)
           && optionalResolution(camera.realOpenResolution)
           && isConfigMap(record.config)
}

// Cameras that are not there now are left to the camera check, which keeps them out of the
// list in use and keeps their configuration among the cameras seen.
function checkCameraList(raw) {
    var list = asList(raw)
    if (!list || !list.every(isCameraRecord) || !uniqueIds(list, function(r) { return r.id }))
        return { ok: false }
    return { ok: true, value: list }
}

function isCanvasSide(value) {
    var number = toNumber(value)
    return isInteger(number) && number >= 1 && number <= MAX_CANVAS_SIDE
}

// The tiles write their rectangle in the canvas's own terms, so a side may be a text too.
function isSource(source) {
    return isRecord(source)
           && ["x", "y", "width", "height"].every(function(key) {
               return inRange(toNumber(source[key]), 0, MAX_CANVAS_SIDE)
           })
           && inRange(toNumber(source.z), 0, 100)
           && (source.type === C.SOURCE_TYPE.NONE || source.type === C.SOURCE_TYPE.VIDEO_CAPTURE_DEVICE)
           && isText(source.configId) && source.configId !== ""
}

function isLayoutResolution(entry) {
    if (!isRecord(entry) || !isInteger(entry.id))
        return false
    if (entry.id === C.unsetResolutionId && entry.resolution === undefined)
        return true
    return isResolutionText(entry.resolution) && (entry.name === undefined || isText(entry.name))
}

function isLayoutType(type) {
    return Object.keys(C.LAYOUT_TYPE).some(function(name) { return C.LAYOUT_TYPE[name] === type })
}

// Sources naming cameras that are not there now are left to the layout check, which gives
// them the cameras no source uses.
function checkLayout(raw) {
    var sources = isRecord(raw) ? asList(raw.sourceList) : null
    var ok = sources !== null && sources.length === 2 && sources.every(isSource)
             && isLayoutType(raw.type) && isCanvasSide(raw.width) && isCanvasSide(raw.height)
             && isLayoutResolution(raw.resolution)
             && (raw.fittingType === undefined || [1, 2, 3].indexOf(raw.fittingType) >= 0)
    return ok ? { ok: true, value: raw } : { ok: false }
}

function checkRatio(raw) {
    var list = asList(raw)
    if (!list || list.length !== 2)
        return { ok: false }
    var numbers = list.map(toNumber)
    if (!numbers.every(function(n) { return inRange(n, 0, 1) }))
        return { ok: false }
    return { ok: true, value: numbers }
}

function isCorner(point, size) {
    return isRecord(point) && inRange(point.width, -1, size.width + 1) && inRange(point.height, -1, size.height + 1)
}

function isKeystoneRecord(record, knownIds) {
    if (!isRecord(record) || !isText(record.configId) || knownIds.indexOf(record.configId) < 0)
        return false
    if (record.type !== 1 && record.type !== 2)
        return false
    if (!isResolutionText(record.rightResolution))
        return false
    var points = record.points === undefined ? null : asList(record.points)
    if (record.points === undefined)
        return record.type === 1
    var size = resolutionSize(record.rightResolution)
    return points !== null && points.length === 4 && points.every(function(p) { return isCorner(p, size) })
}

function checkKeystoneInfos(raw, knownIds) {
    var list = asList(raw)
    if (!list || !list.every(function(r) { return isKeystoneRecord(r, knownIds) })
            || !uniqueIds(list, function(r) { return r.configId }))
        return { ok: false }
    return { ok: true, value: list }
}

// The placeholder entry "cameraId" is part of the default map.
function checkKeystoneType(raw, knownIds) {
    if (!isRecord(raw))
        return { ok: false }
    var ok = Object.keys(raw).every(function(id) {
        return (id === "cameraId" || knownIds.indexOf(id) >= 0) && (raw[id] === 1 || raw[id] === 2)
    })
    return ok ? { ok: true, value: raw } : { ok: false }
}

function isBackgroundRecord(record) {
    return isRecord(record) && (record.id === undefined || isInteger(record.id))
           && isText(record.name) && isText(record.icon) && isText(record.image)
           && (record.system === 0 || record.system === 1)
}

// Either every record has an id, or none has (the older format, renumbered by the
// background check).
function checkBackgroundList(raw) {
    var list = asList(raw)
    if (!list || !list.every(isBackgroundRecord))
        return { ok: false }
    var withId = list.filter(function(r) { return r.id !== undefined })
    if (withId.length !== 0 && withId.length !== list.length)
        return { ok: false }
    if (!uniqueIds(withId, function(r) { return r.id }))
        return { ok: false }
    return { ok: true, value: list }
}

function lastUserBgId(bgData) {
    var last = C.firstUserBgId - 1
    bgData.forEach(function(record) {
        if (record.system === 0 && isInteger(record.id))
            last = Math.max(last, record.id)
    })
    return last
}

// The next picture's id: above every picture the user added, else a new one would share one.
function checkBgId(raw, bgData) {
    var checked = checkInteger(raw, C.firstUserBgId, 2147483647)
    if (!checked.ok || checked.value <= lastUserBgId(bgData))
        return { ok: false }
    return checked
}

function isPlainEntry(value) {
    return isText(value) || isNumber(value) || typeof value === "boolean" || isRecord(value)
}

function checkPlainList(raw) {
    var list = asList(raw)
    return list && list.every(isPlainEntry) ? { ok: true, value: list } : { ok: false }
}

function checkTextMap(raw) {
    if (!isRecord(raw))
        return { ok: false }
    return Object.keys(raw).every(function(key) { return isText(raw[key]) }) ? { ok: true, value: raw }
                                                                              : { ok: false }
}

// The cameras seen so far, which keystone records and kinds may name.
function knownCameraIds(done) {
    return done.allUsedCameraList.concat(done.cameraList).map(function(record) { return record.id })
}

// Every persisted key in the order of the checks (a key that names cameras or pictures
// comes after the list it names them from).
// `fallback` gives the default from the values checked so far.
var KEYS = [
    { group: "cameraSettings", key: "allUsedCameraList", fallback: function() { return [] },
      check: checkCameraList },
    { group: "cameraSettings", key: "cameraList", fallback: function() { return [] }, check: checkCameraList },
    { group: "cameraSettings", key: "autoCameraList", fallback: function() { return [] }, check: checkPlainList },
    { group: "cameraSettings", key: "cameraMaxResolutionList", fallback: function() { return { cameraId: "x" } },
      check: checkTextMap },
    { group: "cameraSettings", key: "curCameraId", fallback: function() { return "" },
      check: function(raw) { return checkText(raw, null) } },
    { group: "cameraSettings", key: "initialized", fallback: function() { return false },
      check: checkBool },
    { group: "cameraSettings", key: "curPageId", fallback: function() { return C.cameraSettingID },
      check: function(raw) { return checkText(raw, [C.cameraSettingID, C.studioID]) } },
    { group: "appSettings", key: "isFirstStart", fallback: function() { return true },
      check: checkBool },
    { group: "appSettings", key: "isAutoLauncherWithSystemStartup",
      fallback: function() { return false }, check: checkBool },
    { group: "layoutSettings", key: "layoutConfig", fallback: function() { return undefined }, check: checkLayout },
    { group: "layoutSettings", key: "isSidebarExpand", fallback: function() { return true },
      check: checkBool },
    { group: "pipPage", key: "smallPreviewPositionRatio", fallback: function() { return [0.11, 0.17] },
      check: checkRatio },
    { group: "cacheCharacter", key: "cacheCharacter", fallback: function() { return [] }, check: checkPlainList },
    { group: "keystoneSettings", key: "keystoneType", fallback: function() { return { cameraId: 1 } },
      check: function(raw, done) { return checkKeystoneType(raw, knownCameraIds(done)) } },
    { group: "keystoneSettings", key: "cameraKeystoneInfos", fallback: function() { return [] },
      check: function(raw, done) { return checkKeystoneInfos(raw, knownCameraIds(done)) } },
    { group: "background", key: "bgData", fallback: function() { return [] }, check: checkBackgroundList },
    { group: "background", key: "bgId",
      fallback: function(done) { return lastUserBgId(done.bgData) + 1 },
      check: function(raw, done) { return checkBgId(raw, done.bgData) } }
]

// The first key of every group: { group, key }.
function firstKeys() {
    var seen = {}
    return KEYS.filter(function(entry) {
        if (seen[entry.group])
            return false
        seen[entry.group] = true
        return true
    }).map(function(entry) { return { group: entry.group, key: entry.key } })
}

// A short text of a value for the log.
function describe(value) {
    var text
    try {
        text = JSON.stringify(value)
    } catch (e) {
        text = undefined
    }
    if (text === undefined)
        text = String(value)
    return text.length > 120 ? text.substring(0, 120) + "..." : text
}

// readRaw(group, key) gives the raw value, undefined when the file has none or holds one
// that cannot be decoded at all (the two look the same). Returns the checked value of every
// key (`values`) and the keys that take their default (`reset`: group, key, the default and,
// for a value that was there and failed, its text `raw`), in the order of KEYS.
function checkAll(readRaw) {
    var values = {}
    var reset = []
    KEYS.forEach(function(entry) {
        var raw = readRaw(entry.group, entry.key)
        var outcome = { ok: false }
        if (raw !== undefined) {
            try {
                outcome = entry.check(raw, values)
            } catch (e) {
                outcome = { ok: false }
            }
        }
        if (outcome.ok) {
            values[entry.key] = outcome.value
            return
        }
        var fallback = entry.fallback(values)
        values[entry.key] = fallback
        var item = { group: entry.group, key: entry.key, value: fallback }
        if (raw !== undefined)
            item.raw = describe(raw)
        reset.push(item)
    })
    return { values: values, reset: reset }
}

function logText(failure) {
    return "Stored value " + failure.group + "/" + failure.key + " is damaged and reset to its default: "
           + failure.raw
}
