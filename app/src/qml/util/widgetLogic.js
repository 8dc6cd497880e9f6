.pragma library

// Rules of the widget library as plain functions.

// What a screen reader hears for a switch: its name, its kind and its state.
function switchSpokenName(name, checked, kindText, onText, offText) {
    return (name || "") + "," + kindText + "," + (checked ? onText : offText)
}

// A combo box's shown value as plain text: rich-text tags and non-breaking spaces removed.
function plainComboText(text) {
    return String(text === undefined || text === null ? "" : text).replace(/<[^>]*>/g, "")
        .replace(/&nbsp;|\u00a0/g, "")
}

// The text of one combo box row: array models by element, others by the text role.
function comboRowText(model, textRole, index, modelData, roleValue) {
    if (Array.isArray(model)) {
        var entry = model[index]
        return textRole && entry !== null && typeof entry === "object" ? String(entry[textRole]) : String(entry)
    }
    if (textRole && roleValue !== undefined)
        return String(roleValue)
    return modelData === undefined ? "" : String(modelData)
}

// Where a tip of size w x h sits beside an item of size width x height: 5 pixels outside
// the named edge, centred on the other axis.
function tipPlacement(direction, width, height, w, h) {
    if (direction === "left")
        return { x: -w - 5, y: (height - h) / 2 }
    if (direction === "top")
        return { x: (width - w) / 2, y: -h - 5 }
    if (direction === "bottom")
        return { x: (width - w) / 2, y: height + 5 }
    return { x: width + 5, y: (height - h) / 2 }
}

// A rectangle shifted so that it lies inside the bounds (its top left wins where it cannot fit).
function keepInside(rect, bounds) {
    if (!bounds)
        return { x: rect.x, y: rect.y }
    return {
        x: Math.max(bounds.x, Math.min(rect.x, bounds.x + bounds.width - rect.width)),
        y: Math.max(bounds.y, Math.min(rect.y, bounds.y + bounds.height - rect.height))
    }
}

// A picker's rows with each group's items together, groups in order of first appearance.
function groupedRows(list, groupField) {
    var order = []
    var byGroup = {}
    ;(list || []).forEach(function(item) {
        var key = String(item[groupField])
        if (!byGroup.hasOwnProperty(key)) {
            byGroup[key] = []
            order.push(key)
        }
        byGroup[key].push(item)
    })
    return order.reduce(function(rows, key) { return rows.concat(byGroup[key]) }, [])
}
