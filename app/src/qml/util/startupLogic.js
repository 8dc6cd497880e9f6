.pragma library
// Decisions of the start-up managers as plain functions: which flags the store keeps,
// which model kind comes next, and which action records a kind's readiness.

// Kinds of model work, as the first-launch handler numbers them.
var KIND = { Global: 0, Background: 1, FaceDA: 2, FaceSeg: 3, Keystone: 4, Algo: 5 }

// The caches prepared up front on a first start, in this order.
var CACHE_ORDER = [KIND.FaceDA, KIND.Background, KIND.FaceSeg, KIND.Keystone]

var READY_PROPERTY = {}
READY_PROPERTY[KIND.Global] = "isGlobalReady"
READY_PROPERTY[KIND.Background] = "isBackgroundModelReady"
READY_PROPERTY[KIND.FaceDA] = "isFaceDAReady"
READY_PROPERTY[KIND.FaceSeg] = "isFaceSegReady"
READY_PROPERTY[KIND.Keystone] = "isKeystoneModelReady"
READY_PROPERTY[KIND.Algo] = "isAlgoReady"

var READY_ACTION = {}
READY_ACTION[KIND.Global] = "setIsGlobalReady"
READY_ACTION[KIND.Background] = "setIsBackgroundModelReady"
READY_ACTION[KIND.FaceDA] = "setIsFaceDAReady"
READY_ACTION[KIND.FaceSeg] = "setIsFaceSegReady"
READY_ACTION[KIND.Keystone] = "setIsKeystoneModelReady"
READY_ACTION[KIND.Algo] = "setIsAlgoReady"

// The store's flag set after the companion application's flags arrived. In production only
// the keys the store knows take the delivered values (missing ones keep theirs); any other
// environment switches every known flag on.
function mergeFeatureFlags(current, delivered, env) {
    var merged = {}
    var from = delivered || {}
    Object.keys(current || {}).forEach(function(key) {
        if (env !== "prod")
            merged[key] = true
        else
            merged[key] = from.hasOwnProperty(key) ? from[key] : current[key]
    })
    return merged
}

function isReady(prefs, kind) { return Boolean(prefs[READY_PROPERTY[kind]]) }

// The first cache of the start-up order that the store does not have ready; -1 when all are.
function nextCacheKind(prefs) {
    for (var i = 0; i < CACHE_ORDER.length; ++i) {
        if (!isReady(prefs, CACHE_ORDER[i]))
            return CACHE_ORDER[i]
    }
    return -1
}

// "globalReady" -> "=================================onGlobalReady"
function readyLogText(signalName) {
    return "=================================on" + signalName.charAt(0).toUpperCase() + signalName.slice(1)
}
