import QtQuick
import QuickFlux 1.1
import "../actions"
import "../stores"
import "../components/common"

// Keeps dialog requests away from the store: "showDialog" ends here and configures the one
// alert popup (made on the first request that has somewhere to show it); every other
// action passes on unchanged.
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
        var view = request.parentView ? request.parentView : defWindow
        dialogRequested(request, view)
        if (view)
            showDialog(request, view)
    }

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
            popup = popupComponent.createObject(view)
            popup.affirmativeClicked.connect(function() { middleware.call(middleware.affirmativeFunc) })
            popup.negativeClicked.connect(function() { middleware.call(middleware.negativeFunc) })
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
        if (request.type === "dialog" || request.type === "icon")
            popup.startInParent(view)
        else
            popup.startInParentWithTimer(view)
    }
}
