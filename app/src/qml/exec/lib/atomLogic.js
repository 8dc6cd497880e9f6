.pragma library
.import "rules.js" as Rules

// The steps of one feature-switch request that need no QML objects.

var cacheSeparator = "_cacheTime_"

function initialCache(now) {
    return String(now) + cacheSeparator
}

function parameterText(cameraId, changeConfig, intercept) {
    return String(cameraId) + JSON.stringify(changeConfig) + String(intercept)
}

// The same request again within 500 ms is dropped; anything else becomes the new cache.
function repeatGuard(cache, now, text) {
    var at = cache.indexOf(cacheSeparator)
    var cachedTime = Number(cache.substring(0, at))
    var cachedText = cache.substring(at + cacheSeparator.length)
    if (cachedText === text && Math.abs(now - cachedTime) < 500)
        return { accepted: false, cache: cache }
    return { accepted: true, cache: String(now) + cacheSeparator + text }
}

function merge(base, overlay) {
    var result = {}
    Object.keys(base || {}).forEach(function(key) { result[key] = base[key] })
    Object.keys(overlay || {}).forEach(function(key) { result[key] = overlay[key] })
    return result
}

// The request wins: every conflicting key it did not name is closed. `closed` lists those
// keys, for the actions that follow their closing.
function resolve(storedConfig, changeConfig) {
    var merged = merge(storedConfig, changeConfig)
    var conflicts = Rules.conflictList(merged)
    if (conflicts.length === 0)
        return { config: merged, conflicts: conflicts, closed: [] }
    var closedValues = {}
    var closed = []
    conflicts.forEach(function(key) {
        if (changeConfig.hasOwnProperty(key))
            return
        closedValues[key] = Rules.attrCloseValue[key]
        closed.push(key)
    })
    return { config: merge(merge(storedConfig, closedValues), changeConfig), conflicts: conflicts, closed: closed }
}
