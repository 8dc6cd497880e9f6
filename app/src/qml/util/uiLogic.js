.pragma library
// Window and page rules of the interface as plain functions, so tests reach them without a window.

// Size class of a window width: 1 small, 2 normal, 3 large.
function screenSizeClass(width) {
    if (width >= 1500)
        return 3
    if (width >= 900)
        return 2
    return 1
}

// Window at the centre of a screen; never above its top.
function centredPosition(screenWidth, screenHeight, width, height) {
    return { x: (screenWidth - width) / 2, y: Math.max((screenHeight - height) / 2, 0) }
}

// Minimum size against the usable desktop (the title bar takes its height from it), and the
// size a windowed window is cut down to.
function minimumSize(availableWidth, availableHeight, titleBarHeight, width, height) {
    var w = availableWidth
    var h = availableHeight - titleBarHeight
    return {
        minimumWidth: Math.min(w, 528),
        minimumHeight: Math.min(h, 720),
        width: Math.min(width, w),
        height: Math.min(height, h)
    }
}

// Geometry of the first return to a window after a start maximized or full screen.
function restoredGeometry(availableWidth, availableHeight, titleBarHeight) {
    var w = Math.min(1024, availableWidth)
    var h = Math.min(768, availableHeight - titleBarHeight)
    return {
        x: Math.max((availableWidth - w) / 2, 0),
        y: Math.max((availableHeight - h) / 2, 0) + titleBarHeight,
        width: w,
        height: h
    }
}

// A recording that closing the window must end first (not yet stopping, not idle).
function isRecordingActive(status, RECORD_STATUS) {
    return status === RECORD_STATUS.PREPARE || status === RECORD_STATUS.RECORDING
        || status === RECORD_STATUS.PAUSING || status === RECORD_STATUS.RESUMING
        || status === RECORD_STATUS.PAUSE
}

// Entries of the tutorial's camera drop-down, top first: the cameras, then the virtual
// camera (chosen), cut to six and shown in reverse order.
function tutorialCameraEntries(cameraList, virtualCameraLabel) {
    var entries = (cameraList || []).map(function(record) {
        var camera = record && record.camera ? record.camera : record
        var label = camera && camera.description ? camera.description : "unknown"
        return { label: label, chosen: false }
    })
    entries.push({ label: virtualCameraLabel, chosen: true })
    return entries.slice(0, 6).reverse()
}

// What the start-at-log-on choice asks for: "add", "remove" or "" (nothing to do).
function autoStartStep(wanted, registered) {
    if (wanted && !registered)
        return "add"
    if (!wanted && registered)
        return "remove"
    return ""
}

// Tab records of the navigation bar: the mixer tab only while a camera is configured.
function navigationTabs(baseTabs, mixerTab, cameraList) {
    var tabs = baseTabs.slice()
    if (cameraList && cameraList.length > 0)
        tabs.push(mixerTab)
    return tabs
}

function tabIndexOf(pageId, cameraSettingID) {
    return pageId === cameraSettingID ? 0 : 1
}

// Text of the battery usage level (1 low, 2 medium, anything else high).
function batteryUsageText(level, T) {
    if (level === 1)
        return T.lowBatteryUsage
    if (level === 2)
        return T.mediumBatteryUsage
    return T.highBatteryUsage
}

// Text shown as rich text: every character that could start markup is escaped.
function escapeRichText(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

// Focus frame around an item: padding from the item or 10, shifted by its correction.
function focusBoxGeometry(item) {
    var padding = item && item.focusBoxPadding !== undefined ? item.focusBoxPadding : 10
    var correction = item && item.positionCorrection ? item.positionCorrection : []
    return {
        width: (item ? item.width : 0) + padding,
        height: (item ? item.height : 0) + padding,
        dx: (correction[0] || 0) - padding / 2,
        dy: (correction[1] || 0) - padding / 2
    }
}

// The palette the desktop's appearance asks for: high contrast wins over light and dark,
// whose choice is kept for when high contrast ends. themeId is what the native palette takes.
function desktopAppearance(highContrast, lightTheme) {
    if (highContrast)
        return { isHighContrast: true, themeId: 3 }
    return { isHighContrast: false, isLightTheme: lightTheme, themeId: lightTheme ? 1 : 2 }
}

// What one run of the canvas sizing does. Nothing until the cameras may open and the layout has
// a resolution record; the first run only sizes the canvas (the cameras open at the layout's
// size anyway); later runs act only on another resolution text, and then re-size the cameras too.
function canvasSizePlan(canOpenCamera, layout, lastResolution) {
    if (!canOpenCamera || !layout || !layout.resolution)
        return { run: false, setSize: false, updateCameras: false }
    if (!lastResolution)
        return { run: true, setSize: true, updateCameras: false }
    var changed = String(lastResolution.resolution) !== String(layout.resolution.resolution)
    return { run: true, setSize: changed, updateCameras: changed }
}
