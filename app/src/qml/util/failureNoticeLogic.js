.pragma library

// Failures that come at the same moment are told in one notice. What a layout gave up comes
// first, since it explains the change the user sees; then each effect that went off. A
// sentence already gathered (two cameras failing alike) is told once.

var KIND = { LAYOUT: "layout", EFFECT: "effect" }

function rank(kind) { return kind === KIND.LAYOUT ? 0 : 1 }

// `gathered` with `sentence` at its kind's place, behind the sentences of its kind.
function gather(gathered, sentence, kind) {
    var list = (gathered || []).slice()
    if (!sentence || list.some(function(entry) { return entry.sentence === sentence }))
        return list
    var at = list.length
    while (at > 0 && rank(list[at - 1].kind) > rank(kind))
        --at
    list.splice(at, 0, { sentence: sentence, kind: kind })
    return list
}

// The notice's text: one sentence a line; "" when nothing was gathered.
function text(gathered) {
    return (gathered || []).map(function(entry) { return entry.sentence }).join("\n")
}
