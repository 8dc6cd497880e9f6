.pragma library
// Choices of the background panel: which tile a camera's configuration selects, what a
// deletion changes, and the names the tiles show (imported as B).

var TILE_OFF = 0
var TILE_BLUR = 1
var TYPE_BLUR = 1
var TYPE_REPLACE = 3

// Tile of a camera configuration: { index, turnOff } where turnOff says the configured
// picture is gone and the camera's background must be switched off.
function selectedTile(bgData, config, current) {
    var c = config || {}
    if (!c.BGReplaceSwitch)
        return { index: TILE_OFF, turnOff: false }
    if (c.BGReplaceType === TYPE_BLUR)
        return { index: TILE_BLUR, turnOff: false }
    if (c.BGReplaceType === TYPE_REPLACE) {
        var at = (bgData || []).findIndex(function(r) { return r && r.image === c.BGReplaceImage })
        return at >= 0 ? { index: at, turnOff: false } : { index: TILE_OFF, turnOff: true }
    }
    return { index: current, turnOff: false }
}

// Selection after the tile at `deleted` went away.
function indexAfterDelete(selected, deleted) {
    if (selected === deleted)
        return TILE_OFF
    return selected > deleted ? selected - 1 : selected
}

// Ids of the cameras whose background is the picture `image`.
function camerasUsing(cameraList, image) {
    return (cameraList || []).filter(function(r) {
        return r && r.config && image && r.config.BGReplaceImage === image
    }).map(function(r) { return r.id })
}

function isUserPicture(record) { return !!record && record.system === 0 }

// Built-in records show their translated name, added ones the stored one.
function tileName(record, initData) {
    var builtIn = (initData || []).find(function(r) { return r.id === record.id })
    return builtIn ? builtIn.name : record.name
}

// The analytics event's value: -1 for Off, 0 for Blur, 1 and more for pictures.
function eventValue(index) { return index - 1 }

// Stored icons of the built-in records are relative to the views folder of the interface.
function iconUrl(icon) {
    var text = String(icon || "")
    var builtIn = "../../resources/"
    return text.indexOf(builtIn) === 0 ? "qrc:/src/resources/" + text.slice(builtIn.length) : text
}
