.pragma library
.import "qrc:/src/qml/constants/Translation.js" as T

// A transform whose model could not start takes away the features that need it: the
// configuration keys it turns off (in the order they name the effect) and their names.
var FEATURES = {
    "FaceDetect": [["AutoFrameSwitch", "autoFrame"], ["GallerySwitch", "galleryViewLabel"],
                   ["SkinSmoothingSwitch", "skinSmoothing"]],
    "BackgroudBlur": [["BGReplaceSwitch", "background"]],
    "AutoScene": [["AutoSceneColorCorrection", "skinCorrection"]],
    "Keystone": [["KeystoneSwitch", "autoKs"], ["KeystoneTransformSwitch", "autoKs"]]
}

function isOpen(value) { return value !== undefined && value !== null && value !== 0 && value !== false }

// The features of `transform` that are on in `config`: { changes: key -> 0, names: [...],
// forgetKeystone }. Corner detection that only seeds a manual edit is no feature of its
// own: the edit goes on without it.
function featuresOff(transform, config) {
    var result = { changes: {}, names: [], forgetKeystone: false }
    var list = FEATURES[transform] || []
    config = config || {}
    if (transform === "Keystone" && !isOpen(config.KeystoneTransformSwitch))
        return result
    result.forgetKeystone = transform === "Keystone"
    for (var i = 0; i < list.length; ++i) {
        var key = list[i][0]
        if (!isOpen(config[key]))
            continue
        result.changes[key] = 0
        var name = key === "BGReplaceSwitch" && config.BGReplaceType === 1 ? T.blur : T[list[i][1]]
        if (result.names.indexOf(name) < 0)
            result.names.push(name)
    }
    return result
}

function fileName(path) { return String(path).split("/").pop() }

// One sentence for the user: which effect cannot run and why (a picture it cannot read,
// missing model files, or a model that would not load).
function failureSentence(names, missingArchives, unreadablePicture) {
    var effect = names.join(", ")
    if (unreadablePicture)
        return T.effectPictureUnreadable.arg(effect).arg(fileName(unreadablePicture))
    var files = []
    for (var i = 0; missingArchives && i < missingArchives.length; ++i)
        files.push(fileName(missingArchives[i]))
    if (files.length > 0)
        return (files.length > 1 ? T.effectModelsMissing : T.effectModelMissing).arg(effect).arg(files.join(", "))
    return T.effectModelNotLoaded.arg(effect)
}
