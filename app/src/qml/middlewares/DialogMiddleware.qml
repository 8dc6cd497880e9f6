import QtQuick
import QuickFlux 1.1
import "../actions"
import "../stores"
import "../components/common"
import "qrc:/src/qml/util/noticeQueueLogic.js" as Q

// Keeps dialog requests away from the store: "showDialog" ends here and configures the one
// alert popup (made on the first request that has somewhere to show it); every other
// action passes on unchanged. A notice that comes while a question is open waits for its
// answer (noticeQueueLogic.js).
Middleware {
    id: middleware

    property Item defWindow
    property QtObject store: MainStore
    property MyAlertPopup popup: null
    property Component popupComponent: Component { MyAlertPopup {} }
    // The request being shown: its callbacks and argument.
    property var affirmativeFunc: null
    property var negativeFunc: null
    property var callbackArg: null
    // Whether the popup shows a question now, and the notices waiting for an answer.
    property bool showsQuestion: false
    property var waiting: []
    // A question open in a popup of its own (the recording and replace questions).
    property bool questionElsewhere: false

    signal dialogRequested(var request, Item parentView)

    readonly property var copiedFields: ["icon", "iconShow", "textFormat", "titleText", "titleShow", "contentText",
        "contentShow", "affirmativeText", "affirmativeButtonShow", "negativeText", "negativeButtonShow",
        "closeButtonShow", "modal", "offsetX", "offsetY"]

    function dispatch(type, message) {
        if (type !== ActionTypes.showDialog) {
            next(type, message)
            return
        }
        var request = message || {}
        dialogRequested(request, placeOf(request))
        step(request)
    }

    // A waiting notice's own item may have gone meanwhile (a destroyed item reads undefined):
    // it then shows in the window.
    function placeOf(request) {
        var view = request.parentView
        return view && view.width !== undefined ? view : defWindow
    }

    function shown() {
        return { question: showsQuestion || questionElsewhere, notice: popup !== null && popup.visible && !showsQuestion }
    }
    // A new request, or null when a question was answered or a notice went.
    function step(request) {
        var decided = Q.nextStep(waiting, shown(), request)
        waiting = decided.waiting
        if (!decided.show)
            return
        var view = placeOf(decided.show)
        if (view)
            showDialog(decided.show, view)
    }
    onQuestionElsewhereChanged: if (!questionElsewhere) step(null)

    function presetOf(type) {
        if (type === "dialog")
            return { titleShow: true, contentShow: true, affirmativeButtonShow: true, negativeButtonShow: true,
                     iconShow: false, closeButtonShow: false }
        if (type === "icon")
            return { iconShow: true, titleShow: true, contentShow: true, closeButtonShow: true,
                     affirmativeButtonShow: false, negativeButtonShow: false }
        return { titleShow: false, contentShow: true, iconShow: false, closeButtonShow: false,
                 affirmativeButtonShow: false, negativeButtonShow: false }
    }

    function call(fn) {
        if (typeof fn !== "function")
            return
        try {
            fn(callbackArg)
        } catch (e) {
            console.log("dialog callback failed:", e)
        }
    }

    function showDialog(request, view) {
        if (!popup) {
            // Owned here, not by the first item it showed at: a tile that goes away (a deleted
            // picture's) would take it along, and with it a notice shown after the question.
            popup = popupComponent.createObject(middleware, { parent: view })
            popup.affirmativeClicked.connect(function() { middleware.call(middleware.affirmativeFunc) })
            popup.negativeClicked.connect(function() { middleware.call(middleware.negativeFunc) })
            popup.closed.connect(function() {
                middleware.showsQuestion = false
                // Not from inside the popup's own closing.
                Qt.callLater(middleware.step, null)
            })
        }
        var preset = presetOf(request.type)
        for (var key in preset)
            popup[key] = preset[key]
        popup.textFormat = Text.AutoText
        popup.offsetX = 0
        popup.offsetY = 0
        copiedFields.forEach(function(field) {
            if (request[field] !== undefined)
                popup[field] = request[field]
        })
        popup.width = request.width > 0 ? request.width : 360
        affirmativeFunc = request.affirmativeFunc || null
        negativeFunc = request.negativeFunc || null
        callbackArg = request.arg === undefined ? null : request.arg
        popup.customItem = request.customItem || null
        popup.parent = view
        showsQuestion = Q.isQuestion(request)
        if (request.type === "dialog" || request.type === "icon")
            popup.startInParent(view)
        else
            popup.startInParentWithTimer(view)
    }
}
