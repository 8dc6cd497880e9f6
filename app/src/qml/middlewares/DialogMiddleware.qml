import QtQuick
import QuickFlux 1.1
import "../actions"
import "../stores"

// Keeps dialog requests away from the store: "showDialog" ends here and is handed to
// whoever shows the popup; every other action passes on unchanged.
Middleware {
    property Item defWindow
    property QtObject store: MainStore

    signal dialogRequested(var request, Item parentView)

    function dispatch(type, message) {
        if (type !== ActionTypes.showDialog) {
            next(type, message)
            return
        }
        var view = message && message.parentView ? message.parentView : defWindow
        dialogRequested(message, view)
    }
}
