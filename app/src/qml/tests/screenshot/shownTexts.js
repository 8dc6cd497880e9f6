.pragma library

// The texts a window shows (text items, placeholders, the tips of visible controls) and those
// of them that no translation entry accounts for.

function plain(text) {
    return String(text).replace(/<[^>]*>/g, " ").replace(/&nbsp;/g, " ").replace(/&lt;/g, "<")
        .replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&amp;/g, "&").replace(/\u00a0/g, " ")
}

// Every text under the item that a user can see: hidden and transparent branches are skipped.
function collect(item, out) {
    out = out || []
    if (!item || !item.visible || item.opacity === 0)
        return out
    var tip = typeof item.showTips === "function"
    if (typeof item.text === "string" && item.text !== "" && (tip || item.lineCount !== undefined))
        out.push(item.text)
    if (typeof item.placeholderText === "string" && item.placeholderText !== "")
        out.push(item.placeholderText)
    // A tip's own text items only measure or repeat its text.
    if (tip)
        return out
    for (var i = 0; i < item.children.length; ++i)
        collect(item.children[i], out)
    return out
}

function isLetter(c) {
    return c !== undefined && c !== "" && c.toLowerCase() !== c.toUpperCase()
}

// The entries' texts cut at their placeholders, longest first, so that a longer text is
// taken out before the shorter texts inside it.
function pieces(known) {
    var out = []
    known.forEach(function(text) {
        String(text).split(/%[0-9]/).forEach(function(part) {
            var p = part.trim()
            if (p !== "" && out.indexOf(p) < 0)
                out.push(p)
        })
    })
    return out.sort(function(a, b) { return b.length - a.length })
}

// Takes every whole-word occurrence of the piece out of the text.
function cut(text, piece) {
    var at = 0
    var rest = ""
    for (;;) {
        var i = text.indexOf(piece, at)
        if (i < 0)
            return rest + text.slice(at)
        var whole = !(isLetter(piece[0]) && isLetter(text[i - 1]))
            && !(isLetter(piece[piece.length - 1]) && isLetter(text[i + piece.length]))
        rest += text.slice(at, i) + (whole ? " " : piece)
        at = i + piece.length
    }
}

// The shown texts that are more than entries and data: once they are taken out, a word of two
// letters or more is left.
function unexplained(texts, known, data) {
    var all = pieces(known.concat(data || []))
    var out = []
    texts.forEach(function(text) {
        var rest = plain(text)
        all.forEach(function(piece) { rest = cut(rest, piece) })
        var word = rest.match(/[^\s\d.,:;!?()"'\/%+\-–„“”…]{2,}/)
        if (word && out.indexOf(text) < 0)
            out.push(text)
    })
    return out
}

// Saves the window as PNG and fails on a text it shows that no entry accounts for.
function grab(shooter, window, name, known, data) {
    shooter.grab(window, name)
    // The root item holds the content and the popups of an application window.
    var unknown = unexplained(collect(window.contentItem.parent || window.contentItem), known, data)
    shooter.expect(unknown.length === 0, name + " shows texts without a translation entry: " + JSON.stringify(unknown))
}

// The check itself: the shown text passes, the same text in the other language does not.
function expectCheckWorks(shooter, known, shown, other) {
    shooter.expect(unexplained([shown, other], known).join() === other,
                   "the text check tells \"" + shown + "\" from \"" + other + "\"")
}
