.pragma library
.import "../constants/Constants.js" as C
// Rules of the page drawer: the preview's height and where focus-follow scrolls to.

var SIDE_PADDING = 24
var TOP_MARGIN = 16
var PREVIEW_GAP = 40
var BOTTOM_PADDING = 10
var MIN_CARDS = 260
// Both pages keep their previews at least this high.
var MIN_PREVIEW = C.cameraSettingsPreviewMinHeight
var FIRST_LAYOUT_DELAY = 500
// Kept free beside the cards below the preview: the top margin and the gap.
var RESERVED = 56

function previewScale(isCameraSettingsPage, small) {
    return isCameraSettingsPage && !small ? 270 / 748 : 9 / 16
}

// A low window keeps the preview at its minimum; the content scrolls instead.
function previewHeight(previewWidth, drawerHeight, scale) {
    var preferred = Math.max(previewWidth * scale, MIN_PREVIEW)
    return Math.max(MIN_PREVIEW, Math.min(preferred, drawerHeight - MIN_CARDS - RESERVED))
}

// Scroll position (a fraction of the content height) that brings a newly focused item into view.
function focusPosition(itemY, itemHeight, contentHeight, drawerHeight) {
    if (!(contentHeight > 0))
        return 0
    var top = Math.max((contentHeight - drawerHeight) / contentHeight, 0)
    return Math.min(Math.max((itemY - itemHeight) / contentHeight, 0), top)
}
