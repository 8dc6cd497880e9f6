.pragma library
// Decisions of the auto frame panel (imported as A).

var GALLERY = 4
var presetSetters = { 1: "set2Wide", 2: "set2Portrait", 3: "set2Tight", 4: "set2Gallery" }

// What a click on the switch does, from the state before the click: { call, arg, needsModel }
// names the auto frame execution; needsModel says it must wait for the face model.
function switchAction(afSwitch, gallerySwitch, preset, useMEP, faceModelReady) {
    if (afSwitch)
        return { call: useMEP ? "closeMEPAutoFrame" : "close" }
    if (gallerySwitch)
        return { call: "closeGallery" }
    if (preset === GALLERY)
        return { call: "set2Gallery" }
    if (useMEP)
        return { call: "openMEPAutoFrame", arg: preset }
    return { call: "open", needsModel: !faceModelReady }
}

// A preset tile: the camera's hardware for the framing presets where it offers it; gallery
// view is always done in software.
function presetAction(preset, useMEP) {
    if (useMEP && preset !== GALLERY)
        return { call: "openMEPAutoFrame", arg: preset }
    return { call: presetSetters[preset] }
}

// Translation keys of the preset's name and description, or null for an unknown preset.
function presetTexts(preset) {
    switch (preset) {
    case 1: return { name: "autoFrameWide", description: "afWideDescription" }
    case 2: return { name: "autoFramePortrait", description: "afPortraitDescription" }
    case 3: return { name: "autoFrameTight", description: "afTightDescription" }
    case 4: return { name: "galleryViewLabel", description: "afGalleryDescription" }
    default: return null
    }
}
