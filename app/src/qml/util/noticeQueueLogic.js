.pragma library

// The alert popup shows questions (the user answers them with a button) and notices. A notice
// never covers a question: one that comes while a question is open, in that popup or in
// another, waits for the answer; waiting notices then show one after another in the order
// they came. A notice that comes while nothing waits replaces the notice shown.

// Whether the request asks the user something: it shows a button to answer with.
function isQuestion(request) {
    var asks = request.type === "dialog"
    var affirmative = request.affirmativeButtonShow !== undefined ? request.affirmativeButtonShow : asks
    var negative = request.negativeButtonShow !== undefined ? request.negativeButtonShow : asks
    return !!(affirmative || negative)
}

// What the popup shows next. `request` is a new request, or null when a question was answered
// or a notice went; `shown` is { question: a question is open anywhere, notice: the popup
// shows a notice }. Returns { show: the request to show now or null, waiting: the notices
// still waiting, oldest first }.
function nextStep(waiting, shown, request) {
    var queue = (waiting || []).slice()
    if (request && (isQuestion(request) || (!shown.question && queue.length === 0)))
        return { show: request, waiting: queue }
    if (request)
        queue.push(request)
    if (shown.question || shown.notice || queue.length === 0)
        return { show: null, waiting: queue }
    return { show: queue.shift(), waiting: queue }
}
