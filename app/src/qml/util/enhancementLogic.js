.pragma library
// Decisions of the enhancement panel (imported as E).

// Low light on a camera with a hardware night mode takes a restart of the program.
function lowLightNeedsRestart(isSupHDLowLight) { return !!isSupHDLowLight }

// A restart would cut a recording or a live stream short.
function canRestart(recordStatus, liveStatus, recordNone, liveNone) {
    return recordStatus === recordNone && liveStatus === liveNone
}

// The anti-flicker entry shown for a camera view (or -1 for none): the one of the view's
// value, the 60 Hz entry without a view.
function antiFlickerIndex(list, view) {
    if (!view)
        return list.findIndex(function(e) { return e.value === 2 })
    return list.findIndex(function(e) { return e.value === view.antiFlickerValue })
}
