.pragma library

// Which camera features exclude each other, and the value that means "closed" for each.

// When the key is open, each listed key that is also open conflicts with it.
var exclusiveRule = {
    AutoFrameSwitch: ["GallerySwitch", "AutoFramingMepSwitch", "ZoomMultiple", "KeystoneSwitch",
                      "KeystoneTransformSwitch", "ControlHorizontal", "ControlVertical"],
    ZoomMultiple: ["GallerySwitch", "AutoFrameSwitch", "KeystoneSwitch", "KeystoneTransformSwitch"],
    KeystoneSwitch: ["GallerySwitch", "AutoFrameSwitch", "ZoomMultiple", "ControlHorizontal", "ControlVertical",
                     "BGReplaceSwitch"],
    BGReplaceSwitch: ["GallerySwitch", "KeystoneSwitch", "KeystoneTransformSwitch"],
    GallerySwitch: ["AutoFrameSwitch", "Rotate", "AutoSceneSwitch", "SkinSmoothingSwitch", "ZoomMultiple",
                    "KeystoneSwitch", "KeystoneTransformSwitch", "ControlHorizontal", "ControlVertical",
                    "BGReplaceSwitch"],
    StandardMep: ["GallerySwitch", "PortraitMep"],
    AutoSceneSwitch: ["GallerySwitch"],
    PortraitMep: ["GallerySwitch", "StandardMep"],
    Rotate: ["GallerySwitch"]
}

var attrType = {
    AutoFrameSwitch: "bool", AutoFramePartOfBody: "number", AutoFrameMultiPeople: "number",
    SuperResolutionSwitch: "bool", AutoSceneSwitch: "bool", AutoSceneBackLight: "bool", AutoSceneLowLight: "bool",
    Rotate: "number", QuickBreak: "bool", BGReplaceSwitch: "bool", BGReplaceType: "number", BGReplaceImage: "string",
    BGReplaceBlurRatio: "number", KeystoneSwitch: "bool", KeystoneTransformSwitch: "bool",
    ControlHorizontal: "number", ControlVertical: "number", AutoSceneColorCorrection: "bool",
    SkinSmoothing: "number", ZoomMultiple: "number", SkinSmoothingSwitch: "number", GallerySwitch: "bool",
    StandardMep: "bool", PortraitMep: "bool", AutoFramingMepSwitch: "bool"
}

var attrCloseValue = {
    AutoFrameSwitch: 0, AutoFramePartOfBody: 2, AutoFrameMultiPeople: 0, SuperResolutionSwitch: 0,
    AutoSceneSwitch: 0, AutoSceneBackLight: 0, AutoSceneLowLight: 0, Rotate: 0, QuickBreak: 0,
    BGReplaceSwitch: 0, BGReplaceType: 0, BGReplaceImage: "", BGReplaceBlurRatio: 0, KeystoneSwitch: 0,
    KeystoneTransformSwitch: 0, ControlHorizontal: 0, ControlVertical: 0, AutoSceneColorCorrection: 0,
    SkinSmoothing: 0, ZoomMultiple: 1, SkinSmoothingSwitch: 0, GallerySwitch: 0, StandardMep: 0, PortraitMep: 0,
    AutoFramingMepSwitch: 0
}

// Keys without a close value never count as open.
function isOpen(key, value) {
    return attrCloseValue.hasOwnProperty(key) && value !== attrCloseValue[key]
}

// Conflicting keys of one map, rule key first, without repeats, in the map's key order.
function conflictList(configObj) {
    var result = []
    function add(key) {
        if (result.indexOf(key) < 0)
            result.push(key)
    }
    Object.keys(configObj).forEach(function(key) {
        if (!isOpen(key, configObj[key]) || !exclusiveRule.hasOwnProperty(key))
            return
        exclusiveRule[key].forEach(function(other) {
            if (configObj.hasOwnProperty(other) && isOpen(other, configObj[other])) {
                add(key)
                add(other)
            }
        })
    })
    return result
}

// Reads a value with the key's type; keys without a type read as switches.
function convert(key, value) {
    var type = attrType.hasOwnProperty(key) ? attrType[key] : "bool"
    if (type === "number")
        return Number(value)
    if (type === "string")
        return String(value)
    return Boolean(value)
}
