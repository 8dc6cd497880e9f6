.pragma library
.import "../constants/Constants.js" as C

// The application store's algorithms, as functions of plain values. They never change
// their arguments; the store writes what they return.

function clone(value) {
    return value === undefined ? undefined : JSON.parse(JSON.stringify(value))
}

function numberList(value) {
    return Array.prototype.map.call(value || [], Number)
}

// A stored value whose JSON carries an escaped NUL was damaged on disk.
function isCorrupt(value) {
    var text = JSON.stringify(value)
    return text !== undefined && text.indexOf("\\u0000") >= 0
}

// Returns { bgData, bgId, log } or null when the list is fine as it is.
function checkBackground(bgData, bgId) {
    var builtIn = clone(C.backgroundInitData)
    if (!bgData || bgData.length === 0)
        return { bgData: builtIn, bgId: bgId, log: "checkBackground, init background image" }
    if (bgData[0].id !== undefined)
        return null
    // The older format had no ids: keep the user's pictures, numbered anew.
    var nextId = bgId
    var rebuilt = builtIn
    bgData.forEach(function(old) {
        if (old.system !== 0)
            return
        var record = clone(old)
        record.id = nextId
        nextId += 1
        rebuilt.push(record)
    })
    return { bgData: rebuilt, bgId: nextId, log: "checkBackground, update background image" }
}

function findById(list, id) {
    for (var i = 0; i < (list || []).length; ++i) {
        if (list[i] && list[i].id === id)
            return list[i]
    }
    return null
}

function deviceRecords(devices, layout, allUsedCameraList) {
    var layoutResolution = layout && layout.resolution ? layout.resolution.resolution : undefined
    return (devices || []).map(function(device, index) {
        var existing = findById(allUsedCameraList, device.id)
        var record = {
            id: device.id,
            isDefault: device.isDefault,
            position: 0,
            description: device.description,
            resolutions: [],
            index: index,
            selected: false,
            maxResolution: "1280x720",
            realOpenResolution: existing && existing.camera && existing.camera.realOpenResolution
                                ? existing.camera.realOpenResolution : "1280x720"
        }
        // A layout without a chosen resolution leaves it open until the recommendation comes.
        if (layout && layout.resolution) {
            if (layoutResolution)
                record.resolution = layoutResolution
        } else {
            record.resolution = "1280x720"
        }
        return record
    })
}

// Fills in the keys that later versions added.
function checkConfig(config) {
    var result = clone(config) || {}
    ;["EyeContactSwitch", "BlurMepOpened", "AutoFramingMepOpened", "GallerySwitch"].forEach(function(key) {
        if (result[key] === undefined)
            result[key] = 0
    })
    return result
}

function configurationOf(device, allUsedCameraList) {
    var stored = findById(allUsedCameraList, device.id)
    var record
    if (stored) {
        record = clone(stored)
        record.camera.description = device.description
        if (device.resolution !== undefined)
            record.camera.resolution = device.resolution
        else
            delete record.camera.resolution
    } else {
        record = { id: device.id, camera: clone(device), config: clone(C.defCameraConfig) }
    }
    record.config = checkConfig(record.config)
    return record
}

function replaceOrAppend(list, record) {
    var result = clone(list) || []
    for (var i = 0; i < result.length; ++i) {
        if (result[i] && result[i].id === record.id) {
            result[i] = clone(record)
            return result
        }
    }
    result.push(clone(record))
    return result
}

// Returns { cameraList, allUsedCameraList } for the reported devices.
function buildCameraList(initialized, cameraList, allUsedCameraList, devices) {
    var ordered = []
    if (!initialized || !cameraList || cameraList.length === 0) {
        ordered = devices.slice()
    } else {
        cameraList.forEach(function(stored) {
            var device = findById(devices, stored.id)
            if (device)
                ordered.push(device)
        })
        devices.forEach(function(device) {
            if (!findById(ordered, device.id))
                ordered.push(device)
        })
    }
    var allUsed = clone(allUsedCameraList) || []
    var list = ordered.map(function(device) {
        var record = configurationOf(device, allUsed)
        allUsed = replaceOrAppend(allUsed, record)
        return record
    })
    return { cameraList: list, allUsedCameraList: allUsed }
}

function cameraNames(cameraList) {
    return (cameraList || []).map(function(record) {
        return { id: record.camera.id, label: record.camera.description, group: "camera" }
    })
}

// Returns { curPageId, curCameraId }.
function checkCurCameraId(cameraList, curPageId, curCameraId) {
    var page = curPageId
    if (page === C.studioID && cameraList.length === 0)
        page = C.cameraSettingID
    var id = curCameraId
    if (!id || !findById(cameraList, id))
        id = cameraList.length > 0 ? cameraList[0].id : C.noneCameraID
    return { curPageId: page, curCameraId: id }
}

function newLayout(cameraList) {
    var layout = clone(C.defLayout)
    layout.type = C.LAYOUT_TYPE.PICTURE_IN_PICTRUE
    layout.fittingType = C.FITTING_TYPE.FitIn
    var first = clone(C.defSourceInfo)
    first.z = 1
    first.type = C.SOURCE_TYPE.VIDEO_CAPTURE_DEVICE
    first.x = 0
    first.y = 0
    first.width = layout.width / 2
    first.height = layout.height
    first.configId = cameraList.length > 0 ? cameraList[0].id : C.noneCameraID
    var second = clone(C.defSourceInfo)
    second.z = 1
    second.type = C.SOURCE_TYPE.VIDEO_CAPTURE_DEVICE
    second.x = first.width
    second.y = 0
    second.width = layout.width - first.width
    second.height = layout.height
    second.configId = cameraList.length > 1 ? cameraList[1].id : C.noneCameraID
    layout.sourceList = [first, second]
    return layout
}

// Sources of missing cameras, and empty sources, take the cameras no source uses yet.
function checkLayout(layout, cameraList) {
    var result = clone(layout)
    var sources = result.sourceList || []
    sources.forEach(function(source) {
        if (!findById(cameraList, source.configId))
            source.configId = C.noneCameraID
    })
    sources.forEach(function(source) {
        if (source.configId !== C.noneCameraID)
            return
        for (var i = 0; i < cameraList.length; ++i) {
            var id = cameraList[i].id
            var used = sources.some(function(s) { return s.configId === id })
            if (!used) {
                source.configId = id
                break
            }
        }
    })
    result.sourceList = sources
    if (result.fittingType === undefined)
        result.fittingType = result.type === C.LAYOUT_TYPE.PICTURE_IN_PICTRUE ? C.FITTING_TYPE.FitIn
                                                                              : C.FITTING_TYPE.FillIn
    return result
}

function resolutionText(size) {
    return Math.round(size.width) + "x" + Math.round(size.height)
}

function outputResolutions(recommended, autoName) {
    return [C.r2160p, C.r1440p, C.r1080p, C.r720p, C.r360p].map(clone)
        .concat([{ id: C.autoResolutionId, name: autoName, resolution: recommended }])
}

// The entry to apply for the stored layout resolution, or null when it stands.
function chooseResolution(current, outputs) {
    var automatic = outputs[outputs.length - 1]
    if (!current || current.id === undefined || current.id === C.unsetResolutionId)
        return automatic
    if (current.id === C.autoResolutionId)
        return current.resolution !== automatic.resolution ? automatic : null
    var offered = null
    outputs.forEach(function(entry) {
        if (entry.id === current.id)
            offered = entry
    })
    if (!offered || offered.resolution !== current.resolution)
        return automatic
    return offered
}

// Returns { cameras: the changed records, layout } for one output resolution entry.
function applyResolution(cameraList, layout, entry) {
    var changed = []
    ;(cameraList || []).forEach(function(record) {
        if (record.id === C.noneCameraID || record.camera.resolution === entry.resolution)
            return
        var updated = clone(record)
        updated.camera.resolution = entry.resolution
        changed.push(updated)
    })
    var result = clone(layout) || newLayout(cameraList || [])
    result.resolution = clone(entry)
    if (entry.resolution === "640x480") {
        result.width = C.r480w
        result.height = C.r480h
    } else {
        var parts = String(entry.resolution).split("x")
        result.width = parts[0]
        result.height = parts[1]
    }
    return { cameras: changed, layout: result }
}

function isOn(value) {
    return Number(value) > 0
}

function featureCount(config) {
    if (!config)
        return 0
    var count = 0
    if ((Number(config.AutoFrameSwitch) || 0) + (Number(config.GallerySwitch) || 0) > 0)
        count += 1
    count += Number(config.BGReplaceSwitch) || 0
    if ((Number(config.KeystoneSwitch) || 0) + (Number(config.KeystoneTransformSwitch) || 0) > 0)
        count += 1
    if (isOn(config.AutoSceneSwitch)
            && (isOn(config.AutoSceneBackLight) || isOn(config.AutoSceneLowLight)
                || isOn(config.AutoSceneColorCorrection) || isOn(config.EyeContactSwitch)
                || isOn(config.SkinSmoothingSwitch)))
        count += 1
    return count
}

function batteryLevel(count) {
    if (count <= 0)
        return C.BATTERY_USAGE.Low
    return count === 1 ? C.BATTERY_USAGE.Medium : C.BATTERY_USAGE.High
}

// The level to dispatch, or null when it stays as it was.
function batteryUsage(prefs, record) {
    var cameraList = prefs.cameraList || []
    if (cameraList.length === 0)
        return C.BATTERY_USAGE.Low
    if (prefs.curPageId === C.studioID) {
        var layout = prefs.layoutConfig || {}
        var sources = layout.sourceList || []
        if (layout.type === C.LAYOUT_TYPE.SINGLE_SCREEN_FIRST)
            sources = sources.slice(0, 1)
        else if (layout.type === C.LAYOUT_TYPE.SINGLE_SCREEN_SECOND)
            sources = sources.slice(1, 2)
        var total = 0
        sources.forEach(function(source) {
            var camera = findById(cameraList, source.configId)
            total += featureCount(camera ? camera.config : null)
        })
        return batteryLevel(total)
    }
    if (record) {
        if (!record.camera || record.camera.id !== prefs.curCameraId)
            return null
        return batteryLevel(featureCount(record.config))
    }
    var current = findById(cameraList, prefs.curCameraId)
    return batteryLevel(featureCount(current ? current.config : null))
}

// What a recording status does to the two timers: "restart", "stop" or null (untouched).
function recordTimerEffect(status) {
    var S = C.RECORD_STATUS
    switch (status) {
    case S.RECORDING: return { counter: "restart", flash: null, resetTime: false, flashOn: false }
    case S.PAUSE: return { counter: null, flash: "restart", resetTime: false, flashOn: true }
    case S.PAUSING: return { counter: "stop", flash: null, resetTime: false, flashOn: false }
    case S.RESUMING: return { counter: null, flash: "stop", resetTime: false, flashOn: false }
    case S.NONE: return { counter: "stop", flash: "stop", resetTime: true, flashOn: false }
    case S.STOPING: return { counter: null, flash: null, resetTime: false, flashOn: false }
    default: return { counter: null, flash: null, resetTime: true, flashOn: false }
    }
}
