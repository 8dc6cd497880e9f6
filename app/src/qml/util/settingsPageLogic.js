.pragma library
// Arrangement of the camera settings page: preview row and feature cards.

var GAP = 16
var LIST_WIDTH = 464
var LIST_CARD_HEIGHT = 280
var SMALL = 1, NORMAL = 2, LARGE = 3

// Preview and camera list side by side; the list never grows beyond its width.
function previewRow(rowWidth, rowHeight, showList) {
    if (!showList)
        return { previewWidth: rowWidth, listWidth: 0, spacing: 0 }
    var expected = rowHeight * 16 / 9
    var left = rowWidth - expected - GAP
    if (left > LIST_WIDTH)
        return { previewWidth: rowWidth - LIST_WIDTH - GAP, listWidth: LIST_WIDTH, spacing: GAP }
    return { previewWidth: expected, listWidth: Math.max(Math.min(left, LIST_WIDTH), 0), spacing: GAP }
}

// Rectangles of the drawer's blocks. cards: [{ key, shown, height }] in page order;
// returns { list, cards: { key: rect }, restoreY, height }.
function cardLayout(sizeClass, width, showList, cards) {
    var shown = cards.filter(function(c) { return c.shown })
    var out = { list: null, cards: {}, restoreY: 0 }
    var top = 0
    if (sizeClass === SMALL && showList) {
        out.list = { x: 0, y: 0, width: width, height: LIST_CARD_HEIGHT }
        top = LIST_CARD_HEIGHT + GAP
    }
    var bottom = top
    function put(card, x, y, w, h) {
        out.cards[card.key] = { x: x, y: y, width: w, height: h }
        bottom = Math.max(bottom, y + h)
    }
    var n = shown.length
    if (n === 1) {
        put(shown[0], 0, top, width, shown[0].height)
    } else if (sizeClass === SMALL) {
        var y = top
        shown.forEach(function(c) { put(c, 0, y, width, c.height); y += c.height + GAP })
    } else if (sizeClass === LARGE && n > 0) {
        var w = (width - (n - 1) * GAP) / n
        var h = Math.max.apply(null, shown.map(function(c) { return c.height }))
        shown.forEach(function(c, i) { put(c, i * (w + GAP), top, w, h) })
    } else if (n >= 2) {
        var half = (width - GAP) / 2
        var rowH = Math.max(shown[0].height, shown[1].height)
        put(shown[0], 0, top, half, rowH)
        put(shown[1], half + GAP, top, half, rowH)
        if (n === 3)
            put(shown[2], 0, top + rowH + GAP, width, shown[2].height)
    }
    // Hidden cards keep a place of no size, so they are not recreated.
    cards.forEach(function(c) {
        if (!out.cards[c.key])
            out.cards[c.key] = { x: 0, y: top, width: 0, height: 0 }
    })
    out.restoreY = n > 0 ? bottom + 10 : top
    return out
}
